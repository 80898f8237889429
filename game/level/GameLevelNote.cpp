// The level's note: the heroine's talk bubble shows the level's note text when the level
// loads, and closes after 12 s of play, telling the tutorial.
#include "game/level/TGameLevel.h"
#include "game/room/THintBox.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TStringTable.h"

namespace {

constexpr int kNoteMs = 12000;

}  // namespace

void TGameLevel::ShowLevelNote() {
  mNoteShown = true;
  mNoteTime = 0;
  const TString label = mEndless ? TString::Format("arcadeNoteText%d", mVenue)
                                 : TString::Format("noteText%d.%d", mVenue, mLevel);
  TPlatform* platform = TPlatform::GetInstance();
  if (!mIntroBubble) return;
  mIntroBubble->SetText(platform ? platform->GetStringTable()->GetString(label) : label);
  mIntroBubble->SetVisible(true);
}

void TGameLevel::UpdateTalkBubble(int dt) {
  if (!mNoteShown) return;
  mNoteTime += dt;
  if (mNoteTime > kNoteMs) CloseTalkBubble();
}

void TGameLevel::CloseTalkBubble() {
  if (!mNoteShown) return;
  mNoteShown = false;
  if (mIntroBubble) mIntroBubble->SetVisible(false);
  mTutorial.PostEvent("CLOSE_VELKA_TALK_BUBBLE", 0);
}
