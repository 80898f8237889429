// The score board: its box and the score's text.
#include "game/room/TScoreBoard.h"

#include "game/room/WidgetText.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TStringTable.h"

// The label is set after the box, so each SetScore from now on looks it up.
void TScoreBoard::Setup() {
  SetupText("0", 80, 25, TTextBlock::kAlignCenter | TTextBlock::kAlignMiddle, kWidgetFont, 25,
            kWidgetInk);
  mLabel = kLabel;
}

void TScoreBoard::SetScore(int score) {
  const TString number = TString::Format("%d", score);
  TStringTable* table =
      TPlatform::GetInstance() ? TPlatform::GetInstance()->GetStringTable() : nullptr;
  // The bare number is shown when there is no platform, no string table or an empty label;
  // otherwise the table's text for the label is given the number.
  SetText(table && mLabel.Length() > 0 ? table->GetString(mLabel, number) : number);
}
