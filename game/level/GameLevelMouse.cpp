// What a press in the room means, in order of priority: closing the heroine's talk bubble,
// spending the boost meter, sending the heroine to a problem (the speaker's is solved at the
// click), taking up or putting back the love potion, clicking a guest, choosing a server or the
// heroine (before the guests when the press is on her and on no guest's own figure), then the head
// table, the heroine's champagne table, the music table, the dish bin, the wine table, the serving
// table and last the objects laid on the guest tables. Serving objects and the characters report
// back through OnObjectClicked.
#include "game/level/TGameLevel.h"
#include "game/level/TutorialMatch.h"
#include "game/room/GuestCodes.h"
#include "game/room/TCakeTable.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TItemTable.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TScoreTable.h"
#include "game/room/TSimpleIcon.h"
#include "game/room/TSpeaker.h"
#include "game/shell/TMetricsRecorder.h"
#include "tvlib/media/TSound.h"

namespace {

// A seated guest is hit within 20 px of its centre across and 20 px below it.
constexpr int kSeatedHalfWidth = 20;
constexpr int kSeatedBelow = 20;

template <class TRoomSprite>
bool Hits(const std::shared_ptr<TRoomSprite>& sprite, TPoint point) {
  return sprite && sprite->IsVisible() && sprite->GetLocalBounds(-1).Contains(point.x, point.y);
}

// The point lies on a table of the room other than `own`: a guests' table, the couple's table
// or one of the stations the servers and the heroine go to.
bool OnAnotherTable(const TReceptionRoom& room, TPoint p, const TFestraTable* own) {
  for (const auto& table : room.GetTables()) {
    if (table.get() != own && Hits(table, p)) return true;
  }
  const TRoomProps& props = room.GetProps();
  // A hired band plays where the music table stood, hidden: its place still takes presses.
  const bool onMusic = props.musicTable && props.musicTable->GetLocalBounds(-1).Contains(p.x, p.y);
  return onMusic || Hits(props.headTable, p) || Hits(props.servingTable, p) ||
         Hits(props.dishBin, p) || Hits(props.wineTable, p) || Hits(props.champagneTable, p) ||
         Hits(props.cakeTable, p);
}

}  // namespace

bool TGameLevel::OnMouseDown(TPoint* point) {
  if (!point) return true;
  OnMouseMove(point);
  if (mFlow.state != kServing && mFlow.state != kClosing) return true;
  mFlow.press = *point;
  RoutePress(*point);
  mFlow.press.reset();
  return true;
}

void TGameLevel::RoutePress(TPoint p) {
  if (mFlow.talkBubbleShown) {
    // Closed before the lesson hears of it: the step it brings places its box in the room the
    // bubble has left.
    HideTalkBubble();
    PostTutorialEvent("CLOSE_VELKA_TALK_BUBBLE", 0, nullptr);
    return;
  }
  if (IsBoostMeterFull() && Hits(mRoom.GetProps().boostMeter, p)) UseBoostMeter();
  if (const int key = mVelkaEvents.PickDynamicEvent(p); key > 0) {
    if (mRoom.GetPlanner()) mRoom.GetPlanner()->QueueObject(mVelkaEvents.GetObjectByKey(key));
    PostTutorialEvent("VELKA_EVENT_STARTED", kLessonHeroineOnHerWay, nullptr);
    return;
  }
  if (ClickCakeTable(p) || ClickSpeaker(p)) return;
  // The love potion's icon lies over the floor's edge: a press on it takes the potion up or
  // puts it back.
  if (Hits(mRoom.GetProps().lovePotionIcon, p)) {
    mRoom.GetProps().lovePotionIcon->OnClick(p);
    return;
  }
  // A guest's press box reaches a guest's height above its head (for its request); a server
  // standing in that box, among the tables, and not behind a guest, is still hers to choose.
  if (!mHand.GetGuest() && CharacterInFront(p)) {
    if (ClickCharacters(p) || ClickGuests(p)) return;
  } else if (ClickGuests(p) || ClickCharacters(p)) {
    return;
  }
  if (!ClickServingObjects(p)) ClickTableObjects(p);
}

bool TGameLevel::ClickCakeTable(TPoint p) {
  if (!Hits(mRoom.GetProps().cakeTable, p) && !mVelkaEvents.HitTestByCode(p, kEventCakeTipped))
    return false;
  if (!mVelkaEvents.HasActiveEventObject(kEventCakeTipped) ||
      mRoom.GetProps().cakeTable->GetState() == TCakeTable::kUpright)
    return false;
  PlayClickSound();
  const auto object = mVelkaEvents.GetObjectByCode(kEventCakeTipped);
  mVelkaEvents.SelectByCode(kEventCakeTipped);
  if (mRoom.GetPlanner()) mRoom.GetPlanner()->QueueObject(object);
  return true;
}

bool TGameLevel::ClickSpeaker(TPoint p) {
  if (!Hits(mRoom.GetProps().speaker, p) && !Hits(mRoom.GetProps().speakerWire, p) &&
      !Hits(mRoom.GetProps().band, p) && !mVelkaEvents.HitTestByCode(p, kEventSpeaker))
    return false;
  if (!mVelkaEvents.HasActiveEventObject(kEventSpeaker)) return false;
  PlayClickSound();
  const auto object = mVelkaEvents.GetObjectByCode(kEventSpeaker);
  mVelkaEvents.SelectByCode(kEventSpeaker);
  if (mRoom.GetPlanner()) mRoom.GetPlanner()->QueueObject(object);
  mRoom.GetProps().speaker->DetachSprite();
  TMetricsRecorder::Get().EndEventTimerSolved();
  PostTutorialEvent("VELKA_EVENT_SOLVED", kLessonSpeakerUnplugged, nullptr);
  AddMetricsCount("VelkaEventsCompleted", 1);
  return true;
}

// Guests are hit in a box raised by their height, so a click above a guest's head (where its
// request shows) reaches it; a seated guest only in a narrow box, so its neighbours stay apart.
// The raised part never covers another table: there a press reaches the table under the
// pointer (the couple's table stands just above the first row's guests), unless it is on the
// guest's own bubble.
bool TGameLevel::ClickGuests(TPoint p) {
  const bool allowBusy = mRoom.IsLovePotionCarried();
  const bool force = mHand.GetGuest() != nullptr;
  const std::vector<std::shared_ptr<TFestraGuest>> guests = mRoom.GetGuests();
  for (const auto& guest : guests) {
    if (!guest->IsVisible()) continue;
    const TRect r = guest->GetLocalBounds(-1);
    TRect box{r.left, 2 * r.top - r.bottom, r.right, r.bottom};
    if (IsSeatedState(guest->GetState())) {
      const int centre = (r.left + r.right) / 2;
      box = TRect{centre - kSeatedHalfWidth, 2 * r.top - r.bottom, centre + kSeatedHalfWidth,
                  r.bottom + kSeatedBelow};
    }
    const int desire = guest->GetDesire();
    const bool onProblem = (desire == kDesireTissue || desire == kDesireCoffee) &&
                           mVelkaEvents.HitTestByKey(p, guest->GetPlannerEventId());
    if (!onProblem && !box.Contains(p.x, p.y)) continue;
    const bool aboveFigure = !onProblem && !r.Contains(p.x, p.y) && !Hits(guest->GetBubble(), p);
    if (aboveFigure && OnAnotherTable(mRoom, p, guest->GetTable().get())) continue;
    if (guest->OnGuestClicked(TPoint{p.x - box.left, p.y - box.top}, allowBusy, force)) return true;
  }
  return false;
}

// The servers and the heroine walk in front of the room's furniture, so a press on one
// chooses her (she reports code 1900) before the station behind her is clicked; of two that
// overlap, the one drawn in front.
bool TGameLevel::ClickCharacters(TPoint p) {
  const auto front = mRoom.FrontCharacterAt(p);
  return front && front->OnClick(p);
}

// A character is under the press and no guest's own figure is.
bool TGameLevel::CharacterInFront(TPoint p) const {
  if (!mRoom.FrontCharacterAt(p)) return false;
  for (const auto& guest : mRoom.GetGuests()) {
    if (Hits(guest, p)) return false;
  }
  return true;
}

void TGameLevel::PlayRefuseSound() {
  if (mIdentity.sounds.refuse) mIdentity.sounds.refuse->Play(false);
}

void TGameLevel::ReportForServer(const std::shared_ptr<TFestraObject>& object) {
  if (mFlow.currentServer && mFlow.currentServer->GetRole() == TFestraWaitress::kServer) {
    OnObjectClicked(object.get(), object->GetObjectType());
  } else {
    RefuseWithoutAServer(TopCentreOf(*object));
  }
}

bool TGameLevel::ClickServingObjects(TPoint p) {
  // The angry couple's alert stands above their table, out of its bounds: a press on it is a
  // press on the table, as the cake's and the speaker's alerts are on theirs.
  if (Hits(mRoom.GetProps().headTable, p) || mVelkaEvents.HitTestByCode(p, kEventHeadTable)) {
    OnObjectClicked(mRoom.GetProps().headTable.get(), mRoom.GetProps().headTable->GetObjectType());
    return true;
  }
  // The champagne is the heroine's to pour, whoever the clicks go to: a press on the table or
  // on a glass standing on it reports the table, and the level sends her while boosts are
  // left (the refusal sound once none are).
  bool onChampagne = Hits(mRoom.GetProps().champagneTable, p);
  for (const auto& glass : mRoom.GetChampagneGlasses())
    onChampagne = onChampagne || (glass->GetParent() && Hits(glass, p));
  if (mRoom.GetProps().champagneTable && onChampagne) {
    OnObjectClicked(mRoom.GetProps().champagneTable.get(),
                    mRoom.GetProps().champagneTable->GetObjectType());
    return true;
  }
  // A hired band plays where the music table stood, hidden: its place takes the song lists.
  if (mRoom.GetProps().musicTable &&
      mRoom.GetProps().musicTable->GetLocalBounds(-1).Contains(p.x, p.y)) {
    ReportForServer(mRoom.GetProps().musicTable);
    return true;
  }
  if (Hits(mRoom.GetProps().dishBin, p) && !TutorialPausesDishBin()) {
    ReportForServer(mRoom.GetProps().dishBin);
    return true;
  }
  if (mIdentity.useWineTable && Hits(mRoom.GetProps().wineTable, p)) {
    ReportForServer(mRoom.GetProps().wineTable);
    return true;
  }
  if (Hits(mRoom.GetProps().servingTable, p)) {
    if (!mRoom.GetProps().servingTable->OnClick(p)) PlayRefuseSound();
    return true;
  }
  return false;
}

// Only a server takes things from the guest tables: a press on a table goes to the objects
// laid on it, and the first table whose objects take it ends the search.
bool TGameLevel::ClickTableObjects(TPoint p) {
  if (!mFlow.currentServer || mFlow.currentServer->GetRole() != TFestraWaitress::kServer)
    return false;
  for (const auto& table : mRoom.GetTables()) {
    if (Hits(table, p) && table->OfferClickToObjects(p)) return true;
  }
  return false;
}
