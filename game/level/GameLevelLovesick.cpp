// The lovesick pair: the level picks a seated man and woman who are not neighbours, the
// heroine thinks of them, and seating one beside the other is a match worth 200 points. An
// unmatched pair ends after its lifetime, or as soon as one of them leaves its chair (to dance);
// a new one comes after the pair interval. Whoever is picked (a guest eating its course, one
// whose visit is done), it goes on from where it was once the pair is over. While a lesson waits
// for a pair to teach the match with, the pair it gets can be matched (a chair beside one of
// them is free, or two side by side): a pair due without room comes as soon as the room has it,
// and its lifetime waits while the lesson's box about it is read.
#include "game/level/LevelAssets.h"
#include "game/level/LovesickPair.h"
#include "game/level/ProblemRules.h"
#include "game/level/TGameLevel.h"
#include "game/level/TutorialMatch.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraStateAnim.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TMovingParticle.h"
#include "game/shell/PlayerPrefs.h"
#include "game/shell/TGameSettings.h"
#include "game/shell/TMetricsRecorder.h"
#include "tvlib/core/TPrefs.h"

namespace {

constexpr const char* kThoughtBalloon = "assets/images/Velka_ThoughtBalloon.png";
constexpr int kBalloonRise = 35;
constexpr int kManIconX = 5;
constexpr int kWomanIconX = 35;
constexpr int kIconY = 5;
// The hearts over a pair being matched bob 10 px for the pair's lifetime.
constexpr const char* kLoveHeartImage = "assets/images/heart.png";
constexpr int kHeartBounce = 10;
constexpr float kHeartSpeed = 0.02f;
// A match puts the next pair far away.
constexpr int kMatchedPause = 9999000;

bool IsMan(int type) {
  return type >= 4 && type <= 7;
}
bool IsWoman(int type) {
  return type >= 0 && type <= 3;
}
bool HasCourseDesire(const TFestraGuest& guest) {
  const int desire = guest.GetDesire();
  return desire >= kDesireAppetizer && desire <= kDesireCake;
}

TFreeChairs FreeChairsOf(const TReceptionRoom& room) {
  TFreeChairs free;
  for (const auto& table : room.GetTables()) {
    std::vector<bool>& chairs = free.emplace_back();
    for (int seat = 0; seat < table->GetChairCount(); ++seat)
      chairs.push_back(!table->IsOccupied(seat));
  }
  return free;
}

}  // namespace

void TGameLevel::StartLovesickPair() {
  std::vector<std::shared_ptr<TFestraGuest>> men, women;
  std::vector<TSeatPlace> menPlaces, womenPlaces;
  for (size_t t = 0; t < mRoom.GetTables().size(); ++t) {
    for (int seat = 0; seat < mRoom.GetTables()[t]->GetChairCount(); ++seat) {
      const auto guest = mRoom.GuestAtSeat(mRoom.GetTables()[t].get(), seat);
      if (!guest || !HasCourseDesire(*guest)) continue;
      const TSeatPlace place{static_cast<int>(t), seat};
      if (IsMan(guest->GetGuestType())) {
        men.push_back(guest);
        menPlaces.push_back(place);
      } else if (IsWoman(guest->GetGuestType())) {
        women.push_back(guest);
        womenPlaces.push_back(place);
      }
    }
  }
  const auto draw = [this] { return Random(); };
  const bool lesson = mTutorial.AwaitsLovesickPair();
  const TLovesickChoice choice =
      lesson ? PickMatchablePair(menPlaces, womenPlaces, FreeChairsOf(mRoom), draw)
             : PickLovesickPair(menPlaces, womenPlaces, draw);
  mLovesick.Clear();
  if (!choice.Found()) {
    if (lesson) mLovesick.KeepDue();
    return;
  }
  const auto& man = men[choice.man];
  const auto& woman = women[choice.woman];
  mLovesick.Begin(man, woman);
  for (const auto& guest : {man, woman}) {
    guest->RemoveBubble();
    guest->GetLevelState().lovesick = true;
  }
  auto balloon = TMovingParticle::Create(kLovesickBalloonLayer);
  balloon->SetOwner(this);
  balloon->Setup(kThoughtBalloon, 0, 0, 0.0f);
  balloon->SetIcon(AnimationPicture(mRoom.GetLooks().images[man->GetGuestType()][0]), kManIconX,
                   kIconY);
  balloon->SetSecondIcon(AnimationPicture(mRoom.GetLooks().images[woman->GetGuestType()][0]),
                         kWomanIconX, kIconY);
  if (mRoom.GetPlanner()) {
    const TRect r = mRoom.GetPlanner()->GetLocalBounds(-1);
    balloon->PlaceAt(r.left, r.top - kBalloonRise);
    mRoom.GetSceneRoot()->AddChild(balloon);
    mRoom.GetPlanner()->SetBalloon(balloon);
  }
  mTutorial.SetLovesickPair(man, woman);
  PostTutorialEvent("REQUEST_DESIRE", kDesireResit, nullptr);
}

void TGameLevel::StartMatchmaking() {
  const auto man = mLovesick.LockMan();
  const auto woman = mLovesick.LockWoman();
  // One who has left its chair has left the pair: the next tick ends it.
  if (!man || !woman || mLovesick.IsMatchmaking() || !man->GetTable() || !woman->GetTable()) return;
  if (mRoom.GetPlanner()) mRoom.GetPlanner()->RemoveBalloon();
  mLovesick.BeginMatchmaking(man->GetProgress(), woman->GetProgress());
  const std::shared_ptr<TFestraGuest> pair[2] = {man, woman};
  for (int i = 0; i < 2; ++i) {
    const auto& guest = pair[i];
    guest->SetSpecialState(kSpecialLevel17);
    const TPoint at = guest->GetPosition();
    auto heart = TMovingParticle::Create(kLovesickBalloonLayer);
    heart->SetOwner(this);
    heart->Setup(kLoveHeartImage, at.x, at.y - kHeartBounce, kHeartSpeed);
    heart->SetBounce(at.x, at.y, mLovesick.GetLifetime());
    mRoom.GetSceneRoot()->AddChild(heart);
    mLovesick.SetMarker(i, heart);
    guest->SetBubble(heart);
    guest->PlaceBubble(true);
  }
}

bool TGameLevel::CheckCoupleMatch(TFestraGuest* guest) {
  const auto man = mLovesick.LockMan();
  const auto woman = mLovesick.LockWoman();
  if (!guest || !man || !woman || (guest != man.get() && guest != woman.get())) return false;
  const auto table = guest->GetTable();
  if (!table) return false;
  const TFestraGuest* partner = guest == man.get() ? woman.get() : man.get();
  if (mRoom.GuestAtSeat(table.get(), guest->GetSeat() - 1).get() != partner &&
      mRoom.GuestAtSeat(table.get(), guest->GetSeat() + 1).get() != partner)
    return false;
  WritePlayerInts({{"FutureBride", woman->GetGuestType()}, {"FutureGroom", man->GetGuestType()}},
                  CurrentPlayer(), true);
  TMetricsRecorder::Get().SetMatchMade();
  PostTutorialEvent("VELKA_EVENT_SOLVED", kLessonLovesickPair, guest);
  const std::shared_ptr<TFestraGuest> pair[2] = {man, woman};
  for (int i = 0; i < 2; ++i) {
    const auto& burst = mRoom.GetProps().heartBursts[i];
    if (!burst) continue;
    const TRect r = pair[i]->GetLocalBounds(-1);
    burst->PlaceAt(r.left - 10 + burst->GetWidth() / 2, r.top - 45 + burst->GetHeight() / 2,
                   kStoredAnchor);
    burst->SetVisible(true);
    burst->PlayState(0, 1);
  }
  const TRect a = man->GetLocalBounds(-1);
  const TRect b = woman->GetLocalBounds(-1);
  AwardPoints(kProblemFixPoints, TPoint{(a.left + b.left) / 2, (a.top + b.top) / 2}, kPopupBonus,
              "scoreMatch");
  EndLovesickPair(true);
  return true;
}

void TGameLevel::EndLovesickPair(bool matched) {
  const std::shared_ptr<TFestraGuest> pair[2] = {mLovesick.LockMan(), mLovesick.LockWoman()};
  mLovesick.RemoveMarkers();
  for (int i = 0; i < 2; ++i) {
    const auto& guest = pair[i];
    if (!guest) continue;
    guest->RemoveBubble();
    guest->GetLevelState().lovesick = false;
    guest->GetLevelState().problemRunning = false;
    if (!mLovesick.IsMatchmaking()) {
      // Never taken out of its visit: only a wish its lovesickness hid shows again.
      if (guest->GetSpecialState() == kSpecialWaiting)
        ShowDesireIcon(guest->GetDesire(), guest.get());
      continue;
    }
    if (guest == mHand.GetGuest()) PutHeldGuestBack();
    if (matched) guest->AddPatienceBonus();
    guest->ResumeProgress(mLovesick.GetProgress(i));
    guest->PlaceBubble(true);
  }
  if (matched) {
    mLovesick.Clear();
    mLovesick.SetTimes(kMatchedPause, kMatchedPause);
  } else {
    mLovesick.EndUnmatched();
  }
  if (mRoom.GetPlanner()) mRoom.GetPlanner()->RemoveBalloon();
}

void TGameLevel::UpdateLovesickPair(int dt) {
  for (const auto& burst : mRoom.GetProps().heartBursts) {
    if (burst && burst->IsVisible() && burst->IsAnimationDone()) burst->SetVisible(false);
  }
  // A pair a new lesson box is about does not age while the box is read.
  const auto man = mLovesick.LockMan();
  const auto woman = mLovesick.LockWoman();
  const bool read =
      (man && mTutorial.GivesReadingTime(*man)) || (woman && mTutorial.GivesReadingTime(*woman));
  const TLovesickPair::TDue due = mLovesick.Tick(read ? 0 : dt);
  if (due == TLovesickPair::TDue::kNewPair) {
    StartLovesickPair();
    return;
  }
  if (!mLovesick.IsActive()) return;
  bool left = false;
  for (const auto& guest : {mLovesick.LockMan(), mLovesick.LockWoman()})
    left = left || !guest || (!guest->GetTable() && guest != mHand.GetGuest());
  if (left || due == TLovesickPair::TDue::kPairExpired) EndLovesickPair(false);
}
