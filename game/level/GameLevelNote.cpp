// The heroine's talk bubble and the level's note in it: the note shows when the level loads;
// the bubble closes after 12 s of play (or at a click, which the room's mouse handling
// decides), telling the tutorial.
#include "game/level/TGameLevel.h"
#include "game/room/THintBox.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TStringTable.h"

namespace {

constexpr int kTalkBubbleMs = 12000;

}  // namespace

void TGameLevel::ShowLevelNote() {
  const TString label = mIdentity.kind.NoteLabel(mIdentity.venue, mIdentity.level);
  TPlatform* platform = TPlatform::GetInstance();
  ShowTalkBubble(platform ? platform->GetStringTable()->GetString(label) : label);
}

void TGameLevel::ShowTalkBubble(const TString& text) {
  if (!mIntroBubble) return;
  mIntroBubble->SetText(text);
  mIntroBubble->SetVisible(true);
  mFlow.talkBubbleShown = true;
  mFlow.talkBubbleTimer = 0;
}

std::optional<TRect> TGameLevel::ShownTalkBubble() const {
  if (!mFlow.talkBubbleShown || !mIntroBubble) return std::nullopt;
  return mIntroBubble->GetLocalBounds(-1);
}

void TGameLevel::HideTalkBubble() {
  if (mIntroBubble) mIntroBubble->SetVisible(false);
  mFlow.talkBubbleShown = false;
}

void TGameLevel::UpdateTalkBubble(int dt) {
  if (!mFlow.talkBubbleShown) return;
  mFlow.talkBubbleTimer += dt;
  if (mFlow.talkBubbleTimer <= kTalkBubbleMs) return;
  HideTalkBubble();
  mTutorial.PostEvent("CLOSE_VELKA_TALK_BUBBLE", 0);
}
