// The level's scoring services: points to the head table and the status panel, the floating
// score texts and the guests' request bubbles, the combo explosions, the seating combo, the
// desire step with its penalty, and the goals.
#include <algorithm>
#include <climits>

#include "game/level/DialogParts.h"
#include "game/level/RoomCasts.h"
#include "game/level/RoomRules.h"
#include "game/level/TGameLevel.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TRequestItem.h"
#include "game/room/TScoreTable.h"
#include "game/room/TStatusWidget.h"
#include "game/shell/ScreenSize.h"
#include "game/shell/StringLookup.h"
#include "game/shell/TMetricsRecorder.h"
#include "game/shell/TMetricsReporter.h"
#include "tvlib/core/TStringTable.h"
#include "tvlib/media/TSound.h"

namespace {

constexpr int kPopupRise = 60;
constexpr float kPopupSpeed = 0.08f;
constexpr int kPointsTextSize = 24;
constexpr int kComboTextSize = 18;
constexpr int kComboRise = 25;
constexpr int kComboFlight = 75;
constexpr int kTextBoxWidth = 150;
// A note on a refused click: two lines at most (as high as TMovingParticle lays two lines of
// its size out), a little above the press, rising a little and then standing: three seconds
// on the screen in all.
constexpr int kNoteWidth = 220;
constexpr int kNoteHeight = 2 * kComboTextSize + 5;
constexpr int kNoteGap = 12;
constexpr int kNoteRise = 40;
constexpr int kNoteLingerMs = 2200;
constexpr int kBubbleRise = 25;
constexpr int kReseatBubbleExtraMs = 50;
constexpr int kComboHappiness = 20;
constexpr const char* kCross = "assets/images/cross";
constexpr const char* kListIcon = "assets/images/food/item_list";
constexpr const char* kWineIcon = "assets/images/food/wineglass_icon";

constexpr float kGainColour[4] = {0.94f, 0.84f, 0.34f, 1.0f};
constexpr float kLossColour[4] = {0.87f, 0.05f, 0.28f, 1.0f};
constexpr float kBonusColour[4] = {0.84f, 0.36f, 0.91f, 0.80f};
constexpr float kComboColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Points as the player reads them: "+20" for a gain, "-50" or "0" for a loss.
TString SignedPoints(int value) {
  return value > 0 ? TString::Format("+%d", value) : TString::Format("%d", value);
}

}  // namespace

void TGameLevel::AddScore(int points) {
  if (mRoom.GetProps().headTable) mRoom.GetProps().headTable->AddScore(points);
  if (mRoom.GetProps().statusWidget) mRoom.GetProps().statusWidget->ShowAward(points, GetScore());
}

TPoint TGameLevel::GetGuestTopCentre(TFestraGuest* guest) {
  return TopCentreOf(*guest);
}

// The texts never go through a format: a label's '%' shows as it is written.
void TGameLevel::ShowPointsPopup(int value, int x, int y, int kind, TFestraGuest* guest,
                                 const TString& label) {
  const bool bubble = kind != kPopupPoints && kind != kPopupBonus && kind != kPopupCombo;
  if (bubble && !guest) return;
  const TVec2 at(static_cast<float>(x), static_cast<float>(y));
  if (value > 0 && kind == kPopupCombo) {
    if (mRoom.GetProps().headTable) mRoom.GetProps().headTable->ChangeHappiness(kComboHappiness);
    PlayPointExplosion(value, x, y);
  } else if (value > 0 && kind == kPopupPoints) {
    StartEffect("fx/fx_normal_point_explosion.lua", &at);
  } else if (kind == kPopupPoints) {
    PlayOnce(mIdentity.sounds.lostPoints);
    StartEffect("fx/fx_lost_points.lua", &at);
  }
  TStringTable* strings = GameStrings();
  if (kind == kPopupCombo && !strings) return;

  auto popup = TMovingParticle::Create(kPopupLayer);
  popup->SetOwner(this);
  mRoom.GetSceneRoot()->AddChild(popup);
  int startY = y;
  const auto seatIcon = [&](bool crossFromTableCode) {
    const int code = guest->GetSeatingPreference();
    const TString& icon = guest->GetIconImage();
    if (icon.Length() == 0) return;
    // The seating target (RoomRules.h): the icon crossed out for an avoided type or table.
    if (code < kTableBase) {
      popup->SetIcon(icon, 6, 6);
      if (code >= kAvoidTypeBase) popup->SetSecondIcon(kCross, -5, -2);
    } else {
      popup->SetIcon(icon, 10, 7);
      if (crossFromTableCode && code >= kAvoidTableBase) popup->SetSecondIcon(kCross, -5, -2);
    }
  };
  switch (kind) {
    case kPopupPoints: {
      TString text = value > 0 ? "<outline color=\"46380a\" size=\"2\">"
                               : "<outline color=\"410516\" size=\"2\">";
      if (strings && label.Length() > 0) text += strings->GetString(label);
      text += SignedPoints(value) + "</outline>";
      popup->SetText(text, x, y - kPopupRise, kPopupSpeed, kPointsTextSize, kTextBoxWidth,
                     value > 0 ? kGainColour : kLossColour);
      break;
    }
    case kPopupBonus: {
      TString text = TString::Format("+%d", value);
      if (strings) {
        text = TString("<outline color=\"401045\" size=\"2\">") +
               strings->GetString(label.Length() > 0 ? label : TString("scoreBonus")) + text +
               "</outline>";
      }
      popup->SetText(text, x, y - kPopupRise, kPopupSpeed, kPointsTextSize, kTextBoxWidth,
                     kBonusColour);
      PlayOnce(mIdentity.sounds.bonus);
      break;
    }
    case kPopupCombo: {
      const TString count = TString::Format("%d", value);
      const TString text = label.Length() > 0
                               ? TString("<outline color=\"000000\" size=\"2\">") +
                                     strings->GetString(label, count) + "</outline>"
                               : TString("<outline color=\"000000\" size=\"2\">x ") + count + "\n" +
                                     strings->GetString("scoreCombo") + "</outline>";
      startY = y - kComboRise;
      popup->SetText(text, x, y - kComboFlight, kPopupSpeed, kComboTextSize, kTextBoxWidth,
                     kComboColour);
      break;
    }
    case kPopupSeat:
      if (!mFlow.readyToSeatSoundPlayed) {
        PlayOnce(mIdentity.sounds.readyToSeat);
        mFlow.readyToSeatSoundPlayed = true;
      }
      popup->Setup(guest->GetBubbleImage(), x, y, 0.0f);
      seatIcon(true);
      // Standing where it is for good: it stays until the guest's next bubble replaces it.
      popup->SetBounce(x, y, INT_MAX);
      TMetricsRecorder::Get().AddAwardCount(1);
      break;
    case kPopupAppetizer:
    case kPopupDinner:
    case kPopupCake:
      popup->Setup(guest->GetBubbleImage(), x, y, 0.0f);
      popup->SetIcon(mPlanning.foodItemImages[kind - kPopupAppetizer], 6, 6);
      // A course is waited for until it comes, however long: the wish stands until it is
      // served or the guest's next bubble replaces it.
      popup->SetBounce(x, y, INT_MAX);
      break;
    case kPopupMusic:
      popup->Setup(guest->GetBubbleImage(), x, y - kBubbleRise, 0.0f);
      popup->SetIcon(kListIcon, 11, 9);
      popup->SetBounce(x, y, mIdentity.settings.requestAppearTime);
      TMetricsRecorder::Get().CountAward();
      break;
    case kPopupDrink:
      popup->Setup(guest->GetBubbleImage(), x, y - kBubbleRise, 0.0f);
      popup->SetIcon(kWineIcon, 12, 6);
      // Standing as long as the wish: it runs out by the guest's patience, which a lesson
      // may hold, and then the guest takes the bubble away.
      popup->SetBounce(x, y, INT_MAX);
      break;
    case kPopupReseat:
      popup->Setup(guest->GetBubbleImage(), x, y, 0.0f);
      seatIcon(false);
      popup->SetBounce(x, y, mIdentity.settings.matchRequestTime + kReseatBubbleExtraMs);
      break;
    case kPopupCoffee:
    case kPopupTissue:
      TMetricsRecorder::Get().StartEventTimer();
      break;
    default:
      break;  // a gift request's bubble is the empty pop-up
  }
  popup->PlaceAt(x, startY);
  if (guest) {
    guest->SetBubble(popup);
  } else {
    mPopups.Add(popup);
  }
}

void TGameLevel::RefuseWithoutAServer(TPoint at) {
  PlayRefuseSound();
  TStringTable* strings = GameStrings();
  if (!strings || !mRoom.GetSceneRoot()) return;
  if (const auto earlier = mFlow.refusalNote.lock()) mPopups.Remove(earlier);
  auto note = TMovingParticle::Create(kPopupLayer);
  note->SetOwner(this);
  mRoom.GetSceneRoot()->AddChild(note);
  // The note's text is drawn centred on its place: it starts just above the press and
  // rises, and both places keep the whole text on the screen.
  const TPoint from = mFlow.press.value_or(at);
  const int x = std::clamp(from.x, kNoteWidth / 2, kScreenWidth - kNoteWidth / 2);
  const int y = std::clamp(from.y - kNoteHeight / 2 - kNoteGap, kNoteHeight / 2 + kNoteRise,
                           kScreenHeight - kNoteHeight / 2);
  note->SetText(TString("<outline color=\"000000\" size=\"2\">") +
                    strings->GetString("hint_choose_server") + "</outline>",
                x, y - kNoteRise, kPopupSpeed, kComboTextSize, kNoteWidth, kComboColour);
  note->SetLinger(kNoteLingerMs);
  note->PlaceAt(x, y);
  mPopups.Add(note);
  mFlow.refusalNote = note;
}

void TGameLevel::PlayPointExplosion(int size, int x, int y) {
  const TVec2 at(static_cast<float>(x), static_cast<float>(y));
  if (size >= 7) {
    StartEffect("fx/fx_large_point_explosion.lua", &at);
    if (mRoom.GetPlanner()) mRoom.GetPlanner()->PlayCheer();
  } else if (size >= 5) {
    StartEffect("fx/fx_medium_point_explosion.lua", &at);
  } else if (size >= 3) {
    StartEffect("fx/fx_small_point_explosion.lua", &at);
  }
}

void TGameLevel::AwardSeatingCombo(int basePoints, TFestraGuest* guest) {
  const TPoint p = GetGuestTopCentre(guest);
  ShowPointsPopup(mHand.GetCombo(), p.x, p.y, kPopupCombo, nullptr, "seatingCombo");
  const int points = std::min(mHand.GetCombo(), kSeatingComboCap) * basePoints;
  ShowPointsPopup(points, p.x, p.y, kPopupPoints, nullptr, TString());
  AddScore(points);
}

void TGameLevel::ShowDesireIcon(int desire, TFestraGuest* guest) {
  if (!guest) return;
  int kind = 0;
  switch (desire) {
    case kDesireSit:
    case kDesireSeatWait:
      kind = kPopupSeat;
      break;
    case kDesireGift:
      kind = kPopupGift;
      break;
    case kDesireAppetizer:
      kind = kPopupAppetizer;
      break;
    case kDesireDinner:
      kind = kPopupDinner;
      break;
    case kDesireCake:
      kind = kPopupCake;
      break;
    case kDesireMusic:
      kind = kPopupMusic;
      break;
    case kDesireDrink:
      kind = kPopupDrink;
      break;
    case kDesireResit:
      kind = kPopupReseat;
      break;
    case kDesireTissue:
      kind = kPopupTissue;
      break;
    case kDesireCoffee:
      kind = kPopupCoffee;
      break;
    default:
      return;
  }
  const TPoint p = GetGuestTopCentre(guest);
  ShowPointsPopup(0, p.x, p.y, kind, guest, TString());
  // A wish that comes while the guest already waits in line stands over its head, as the
  // line places the wishes of those who joined it with one.
  if (kind == kPopupSeat && mRoom.GetWaitingLine().Contains(guest)) guest->PlaceBubble(true);
}

// The desire step: the sounds and table counts of a new request, the penalty of a request
// left too long, and the move past a request that ran out.
void TGameLevel::ApplyGuestDesire(TFestraGuest* guest, int desire, bool showIcon) {
  if (!guest) return;
  const std::shared_ptr<TFestraTable> table = guest->GetTable();
  switch (desire) {
    case kDesireGift:
      PlayOnce(mIdentity.sounds.dialogClick);
      mTutorial.PostEventAboutItemAndGuest("ITEM_CREATED", kItemGift, guest->GetRequestIcon(),
                                           CastTo<TFestraGuest>(guest));
      break;
    case kDesireMusic:
      mTutorial.PostEventAboutItemAndGuest("ITEM_CREATED", kItemSong, guest->GetRequestIcon(),
                                           CastTo<TFestraGuest>(guest));
      break;
    case kDesireDrink:
      PlayOnce(mIdentity.sounds.dialogClick);
      break;
    case kDesireCoffee:
    case kDesireTissue:
      if (table) {
        const int counter =
            desire == kDesireCoffee ? TFestraTable::kCoffeeRequests : TFestraTable::kTissueRequests;
        table->SetServiceCounter(counter, table->GetServiceCounter(counter) + 1);
      }
      PlayOnce(mIdentity.sounds.dialogClick);
      break;
    default:
      break;
  }
  if (desire == kGuestRequestOut) {
    guest->RemoveBubble();
    if (const auto& icon = guest->GetRequestIcon()) icon->SetVisible(false);
  }
  if (desire == kGuestPatienceOut || desire == kGuestRequestOut) {
    const int current = guest->GetDesire();
    const bool coffee = current == kDesireCoffee && !mIdentity.settings.tutorial;
    if (table && (coffee || current == kDesireTissue)) {
      const int counter = coffee ? TFestraTable::kCoffeeRequests : TFestraTable::kTissueRequests;
      table->SetServiceCounter(counter, std::max(0, table->GetServiceCounter(counter) - 1));
    }
  }
  int shown = desire;
  if (desire == kGuestPatienceOut && guest->IsGraceTimerOver()) {
    guest->StartGraceTimer(kRequestGraceMs);
    // While the lesson holds play back the player may not be allowed to answer the guest.
    if (!mTutorial.HoldsPlay()) {
      GetMetricsReporter().AddCount("GuestPenaltiesSuffered", 1);
      AddScore(kRequestPenalty);
      const TPoint p = GetGuestTopCentre(guest);
      ShowPointsPopup(kRequestPenalty, p.x, p.y, kPopupPoints, nullptr, TString());
      TMetricsRecorder::Get().CountPenalty();
    }
    if (guest->GetDesire() == kDesireResit) HandleGuestDesire(guest->AdvanceDesire(), guest);
  }
  if (desire == kGuestRequestOut) {
    shown = guest->AdvanceDesire();
    HandleGuestDesire(shown, guest);
    if (guest->GetState() == kAnimProblem) {
      guest->StartAnimationScript();
      TMetricsRecorder::Get().EndEventTimer();
    }
  }
  if (showIcon) ShowDesireIcon(shown, guest);
}

void TGameLevel::CheckGoals() {
  const TLevelGoals::TNewlyReached reached = mGoals.Reach(GetScore());
  if (reached.pass) {
    if (mIdentity.kind.CelebratesGoals()) StartEffect("fx/fx_goal_reached.lua", nullptr);
    if (mRoom.GetProps().statusWidget)
      mRoom.GetProps().statusWidget->SetGoalStage(mGoals.GetExpert());
    if (mRoom.GetPlanner()) mRoom.GetPlanner()->PlayCheer();
  }
  if (reached.expert) {
    if (mIdentity.kind.CelebratesGoals()) StartEffect("fx/fx_expert_goal_reached.lua", nullptr);
    PlayOnce(mIdentity.sounds.endOfLevel);
    if (mRoom.GetPlanner()) mRoom.GetPlanner()->PlayCheer();
  }
}

// The panel shows the pass goal until it is reached, then the expert goal (CheckGoals).
void TGameLevel::ShowGoals() {
  const std::shared_ptr<TStatusWidget>& panel = mRoom.GetProps().statusWidget;
  if (!panel) return;
  panel->SetGoalStage(mGoals.GetExpert());
  panel->SetGoal(mGoals.GetPass());
}
