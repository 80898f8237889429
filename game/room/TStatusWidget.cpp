// The status panel: its layout, building, awards and goal text.
#include "game/room/TStatusWidget.h"

#include "game/room/RoomArt.h"
#include "game/room/TLevelDisplay.h"
#include "game/room/TScoreBoard.h"
#include "game/room/TScoreMeter.h"
#include "game/room/WidgetText.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TStringTable.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/ui/ScriptStyle.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"

namespace {

// Wide enough for the expert goal and an endless goal of six digits on one line.
constexpr int kGoalBoxWidth = 150;

}  // namespace

// The children are made and added once here; Build gives them their art, text and places.
TStatusWidget::TStatusWidget(int layer)
    : TFestraSprite(layer),
      mMeter(TScoreMeter::Create(1)),
      mLevelDisplay(TLevelDisplay::Create(1)),
      mScoreBoard(TScoreBoard::Create(1)),
      mGoalText(TFestraText::Create(1)) {
  AddChild(mMeter);
  AddChild(mLevelDisplay);
  AddChild(mScoreBoard);
  AddChild(mGoalText);
}

TStatusWidget::~TStatusWidget() = default;

void TStatusWidget::LoadLayout() {
  TWindowManager* manager = TWindowManager::Get();
  TWindowScript* script = manager ? manager->GetWindowScript() : nullptr;
  // Without a window manager, a window script or the style table, the layout fields keep the
  // values they had.
  const std::unique_ptr<TLuaTable> style(script ? GetStyleTable(*script, kStyle) : nullptr);
  if (!style) return;
  const std::pair<const char*, int*> keys[] = {
      {"bgX", &mBgX},       {"bgY", &mBgY},       {"meterX", &mMeterX}, {"meterY", &mMeterY},
      {"levelX", &mLevelX}, {"levelY", &mLevelY}, {"scoreX", &mScoreX}, {"scoreY", &mScoreY},
      {"goalX", &mGoalX},   {"goalY", &mGoalY}};
  // Each key is read with 0 as its fallback and truncated toward zero, so 12.7 gives 12 and -3.5
  // gives -3.
  for (const auto& [key, value] : keys) {
    *value = TruncateToInt(static_cast<float>(style->GetNumber(key, 0)));
  }
}

// The layout is read first because every placement below uses it. Each sprite gets its picture or
// text before PlaceAt, because the anchor places by the size the sprite reports.
void TStatusWidget::Build(int map, int level) {
  LoadLayout();
  SetTexture(GetRoomTexture(kBackground));
  PlaceAt(mBgX, mBgY, kStoredAnchor);
  mMeter->Setup(1);
  mMeter->PlaceAt(mMeterX, mMeterY, kStoredAnchor);
  mLevelDisplay->Setup();
  mLevelDisplay->SetLevel(map, level);
  mLevelDisplay->PlaceAt(mLevelX, mLevelY, kStoredAnchor);
  mScoreBoard->Setup();
  mScoreBoard->SetScore(0);
  mScoreBoard->PlaceAt(mScoreX, mScoreY, kStoredAnchor);
  mGoalText->SetupText(TString(), kGoalBoxWidth, 25,
                       TTextBlock::kAlignLeft | TTextBlock::kAlignMiddle, kWidgetFont, 22,
                       kWidgetInk);
  mGoalText->PlaceAt(mGoalX, mGoalY, kStoredAnchor);
}

// The meter takes the points won and the board the new total. The goal text is not refreshed here,
// so its label follows the score only at the next SetGoal or SetGoalStage.
void TStatusWidget::ShowAward(int points, int score) {
  mScore = score;
  mMeter->AddScore(points);
  mScoreBoard->SetScore(mScore);
}

void TStatusWidget::SetGoal(int goal) {
  mGoal = goal;
  mMeter->SetPassScore(goal);
  RefreshGoalText(goal);
}

void TStatusWidget::SetGoalStage(int expertGoal) {
  mExpertGoal = expertGoal;
  RefreshGoalText(expertGoal);
}

// The label and the number are joined here: no text of the string table is ever used as a
// format.
void TStatusWidget::RefreshGoalText(int value) {
  TStringTable* table =
      TPlatform::GetInstance() ? TPlatform::GetInstance()->GetStringTable() : nullptr;
  // Without a string table the goal text is left as it was.
  if (!table) return;
  // A score of 800 under a goal of 1000 shows the "goal" text followed by 1000.
  TString text = table->GetString(mScore < mGoal ? "goal" : "expertgoal");
  text += TString::Format("%d", value);
  mGoalText->SetText(text);
}
