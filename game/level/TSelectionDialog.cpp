// The planning selection dialog: building it from the options table, the picks and the
// order. The reveal, the hand-over and the marks are in TSelectionDialogReveal.cpp.
#include "game/level/TSelectionDialog.h"

#include <memory>

#include "game/level/DialogParts.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/media/TSound.h"
#include "tvlib/render/TTexture.h"
#include "tvlib/script/NumberConversion.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TImage.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

// The global table ReadOptions reads its rows from; when it is missing only a log line is written,
// and every option then takes its default.
constexpr char kOptionsTable[] = "PreFestraSelection";
constexpr char kRollOverMark[] = "images/Festra Panning/wp_over";
constexpr char kPickMark[] = "images/Festra Panning/wp_down";
constexpr char kHeartImage[] = "assets/images/Festra Panning/points_heart.png";
constexpr char kPlaceholderImage[] = "assets/buttons/btn_idle_long";
constexpr char kVerdictNoteImage[] = "assets/images/Festra Panning/planning_end_note";
// The marks' textures are wanted with mipmaps.
constexpr uint32_t kMarkFlags = 1;
// Where a mark stands from the layout numbers: the middle of the option.
constexpr float kMarkOffsetX = 68;
constexpr float kMarkOffsetY = 49;

constexpr TTextStyle kCaptionStyle{"fonts/arial.mvec", 18, {0.1f, 0.1f, 0.1f, 1.0f}, 5};
constexpr TTextStyle kRevealStyle{"fonts/monotype_corsiva.mvec", 18, {0.1f, 0.1f, 0.1f, 1.0f}, 5};
// A caption hangs under the option, its middle 17 px below the option's bottom edge: below the
// frame a picked option gets (8 px round it) and above the frame of the option under it.
constexpr int kCaptionRise = 3;
// A caption is 40 px wider than its button and is attached 20 px left of the button's corner, so
// it stays centred under the option.
constexpr int kCaptionWiden = 40;
// The caption's top sits 3 px above the button's bottom edge, and half of 40 is 20, which puts its
// middle 17 px below that edge.
constexpr int kCaptionHeight = 40;

int ToInt(double value) {
  return tvs::NumberToInt(value);
}

// Used for every image the dialog makes. It loads the texture with no flags, unlike the marks'
// kMarkFlags, and scales it by kDialogScale.
std::unique_ptr<TImage> MakeImage(const char* name) {
  auto image = std::make_unique<TImage>();
  image->SetTexture(TTexture::Get(name, 0), kDialogScale);
  return image;
}

}  // namespace

// Storing 0 lets the level see the selection as unfinished until Animate stores 1 when the reveal
// is over.
TSelectionDialog::TSelectionDialog() {
  WritePlayerInt(kSelectionDoneKey, 0, kGlobalPrefs);
  BindScriptFunctions();
  mRollOverMark = TTexture::Get(kRollOverMark, kMarkFlags);
  mPickMark = TTexture::Get(kPickMark, kMarkFlags);
}

// The owned windows are freed with the members, before the TWindow base is destroyed, so they are
// taken off the child list first.
TSelectionDialog::~TSelectionDialog() {
  DetachParts();
}

void TSelectionDialog::PostCreate() {
  ReadOptions();
  MakeRevealParts();
  mRightSound = LoadEffect("assets/audio/sfx/planning_right_choice.ogg");
  mWrongSound = LoadEffect("assets/audio/sfx/planning_wrong_choice.ogg");
  mWinSound = LoadEffect("assets/audio/sfx/planning_win.ogg");
  mRollSound = LoadEffect("assets/audio/sfx/dialog_roll.ogg");
  mOrderPlaceholder = MakeImage(kPlaceholderImage);
  // The 16 ms task drives Animate. While choosing it tracks the hovered option, and after the
  // order it paces the reveal.
  SetAnimPeriod(16, true, true, false);
  ReadMarkLayout();
}

TButton* TSelectionDialog::FindOption(int row, int column) {
  // Row digit first, so row 2, column 3 gives "button23"; only single-digit rows and columns can
  // be named this way.
  return FindChildOf<TButton>(this, TString::Format("button%d%d", row, column));
}

void TSelectionDialog::ReadOptions() {
  TWindowScript* script = ScreenScript();
  std::unique_ptr<TLuaTable> options(script ? script->GetGlobalTable(kOptionsTable) : nullptr);
  if (!options) DebugLog("TSelectionDialog::PostCreate: no table %s", kOptionsTable);
  for (int r = 0; r < kPlanningRows; ++r) {
    std::unique_ptr<TLuaTable> row(options ? options->GetTableAt(r + 1) : nullptr);
    // A missing row or "type" gives the row its index as category, so row 0 gets category 0.
    const int category = row ? ToInt(row->GetNumber("type", r)) : r;
    mRecord.category[static_cast<size_t>(r)] = category;
    for (int c = 0; c < 3; ++c) {
      std::unique_ptr<TLuaTable> option(row ? row->GetTableAt(c + 1) : nullptr);
      auto& value = mOptionValue[static_cast<size_t>(r)][static_cast<size_t>(c)];
      auto& wished = mOptionCorrect[static_cast<size_t>(r)][static_cast<size_t>(c)];
      // Field 1 is the value, which defaults to the column index; field 5 is the wished flag,
      // which defaults to 0 (not wished).
      value = option ? ToInt(option->GetNumberAt(1, c)) : c;
      wished = option ? ToInt(option->GetNumberAt(5, 0)) : 0;
      TButton* button = FindOption(r + 1, c + 1);
      // The value and wished flag are already stored, so a pick of an option whose button is
      // missing still fills the record.
      if (!button) continue;
      button->AddFlags(kWindowVisible);
      const TString image = option ? option->GetStringAt(2, "") : TString();
      const TString pressed = option ? option->GetStringAt(3, "") : TString();
      DressButton(button, image, pressed);
      const TString label = option ? option->GetStringAt(4, "") : TString();
      auto caption = std::make_unique<TText>();
      // An empty label gives an empty caption and no lookup in the string table.
      SetStyledText(caption.get(), label.Length() != 0 ? LookUpString(label) : TString(),
                    button->GetWidth() + kCaptionWiden, kCaptionHeight, kCaptionStyle);
      int x = 0, y = 0;
      ScreenCornerIn(button, this, &x, &y);
      Attach(caption.get(), x - kCaptionWiden / 2, y + button->GetHeight() - kCaptionRise);
      // mCaptions keeps ownership; the dialog only holds the caption as a child.
      mCaptions[static_cast<size_t>(r)][static_cast<size_t>(c)] = std::move(caption);
    }
  }
}

// Each row's heart, with its reveal text as large as the heart over it.
void TSelectionDialog::MakeRevealParts() {
  for (size_t r = 0; r < mHearts.size(); ++r) {
    mHearts[r] = MakeImage(kHeartImage);
    mRevealTexts[r] = std::make_unique<TText>();
    // Every heart uses the same image, so the first heart, made in the first pass, gives the size
    // for each reveal text.
    SetStyledText(mRevealTexts[r].get(), TString(), mHearts[0]->GetWidth(), mHearts[0]->GetHeight(),
                  kRevealStyle);
  }
  mVerdictNote = MakeImage(kVerdictNoteImage);
  // The verdict text is left unstyled here; RevealVerdict styles it once the verdict is known.
  mVerdictText = std::make_unique<TText>();
}

void TSelectionDialog::ReadMarkLayout() {
  TWindowScript* script = ScreenScript();
  // Without a script the mark points keep their zero start.
  if (!script) return;
  const auto x = static_cast<float>(script->GetGlobalNumber("ButtonX"));
  const auto y = static_cast<float>(script->GetGlobalNumber("ButtonY"));
  const auto gapX = static_cast<float>(script->GetGlobalNumber("ButtonXGap"));
  const auto gapY = static_cast<float>(script->GetGlobalNumber("Groupgap"));
  for (size_t r = 0; r < 3; ++r) {
    for (size_t c = 0; c < 3; ++c) {
      // For example, with ButtonX 100 and ButtonXGap 150, column index 2 gives x = 100 + 68 + 300
      // = 468; rows step by Groupgap in the same way.
      mMarkPoints[r][c] = TVec2(x + kMarkOffsetX + static_cast<float>(c) * gapX,
                                y + kMarkOffsetY + static_cast<float>(r) * gapY);
    }
  }
}

void TSelectionDialog::Attach(TWindow* window, int x, int y) {
  if (!window) return;
  window->SetPosition(x, y);
  // Each call moves the window, but it is added only once, so a window attached again is moved
  // rather than added twice.
  if (window->GetParent() != this) AddChild(window, true);
}

void TSelectionDialog::DetachParts() {
  auto detach = [this](TWindow* window) {
    // Only the parts that are children now are removed; parts not yet attached, or null, are
    // passed over.
    if (window && window->GetParent() == this) RemoveChild(window);
  };
  for (auto& row : mCaptions) {
    for (auto& caption : row) detach(caption.get());
  }
  for (size_t r = 0; r < mHearts.size(); ++r) {
    detach(mHearts[r].get());
    detach(mRevealTexts[r].get());
  }
  detach(mOrderPlaceholder.get());
  detach(mVerdictNote.get());
  detach(mVerdictText.get());
}

void TSelectionDialog::Select(int row, int column) {
  // The range check comes before the order check, so a bad row or column is logged even after the
  // order.
  if (row < 1 || row > kPlanningRows || column < 1 || column > 3) {
    DebugLog("TSelectionDialog::Select: no option at row %d, column %d", row, column);
    return;
  }
  if (mDone) return;
  const auto r = static_cast<size_t>(row - 1);
  const auto c = static_cast<size_t>(column - 1);
  // The record keeps the option's value and wished flag. The column is kept apart for the pick
  // mark and the heart, and picking again overwrites the row.
  mRecord.selection[r] = mOptionValue[r][c];
  mRecord.correct[r] = mOptionCorrect[r][c];
  mRowPicked[r] = true;
  mChosenColumn[r] = column;
  Invalidate();
  // This holds on every pick once all three rows are picked, so picking again in any row moves
  // "chooseok" again and replays the roll sound.
  if (mRowPicked[0] && mRowPicked[1] && mRowPicked[2]) {
    if (TButton* order = FindChildOf<TButton>(this, kOrderButton)) {
      order->SetPosition(kOrderButtonX, kOrderButtonY);
    }
    PlayOnce(mRollSound);
  }
}

void TSelectionDialog::PlaceOrder() {
  if (mDone) return;
  // Setting mDone stops later picks (Select), the hover (UpdateHover) and a second order.
  mDone = true;
  SaveSelection();
  mScoringState = kRevealing;
}

void TSelectionDialog::SaveSelection() {
  // Without a profile preferences store the record is not saved, but the reveal still starts.
  if (TPrefs* prefs = ProfilePrefs()) StorePlanningRecord(*prefs, mRecord);
}

void TSelectionDialog::InitScoring() {
  // Unlike PlaceOrder, this neither sets mDone nor saves, so Select still takes picks during the
  // reveal.
  mScoringState = kRevealing;
}

void TSelectionDialog::HideOkButton() {
  TButton* order = FindChildOf<TButton>(this, kOrderButton);
  if (!order) return;
  int x = 0, y = 0;
  ScreenCornerIn(order, this, &x, &y);
  Attach(mOrderPlaceholder.get(), x, y);
  // Moving the button to (kScreenWidth, kScreenHeight) puts its corner at the screen's
  // bottom-right, so it is out of view.
  order->SetPosition(kScreenWidth, kScreenHeight);
}
