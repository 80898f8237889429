// What the hiscore screen shows in each state: the panels, headings and notes, the ten rows
// of the table with its scrolling, and the buttons, with the rules of the anonymous modes.
#include <array>

#include "game/frontend/HiscoreAnonymousMode.h"
#include "game/frontend/ShownChildren.h"
#include "game/frontend/THiscore.h"
#include "game/shell/StringLookup.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/hiscore/TTvHiscores.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TImage.h"
#include "tvlib/ui/TText.h"

namespace {

// The size of the buffers for category names and entry names read from the service.
constexpr int kNameSize = 64;
// The offset never goes past the point where the last five entries fill the first rows.
constexpr int kLastPageRows = 5;

// The label key of each game mode, by the profile service's mode index.
constexpr std::array<const char*, 4> kModeLabels = {"gamemode1_web", "gamemode2_web", "gamemode1",
                                                    "gamemode2"};

// Returns -1 without the profile service, which UpdateView shows as an empty game-mode text.
int GameMode() {
  TGameSettings* settings = TGameSettings::Get();
  return settings ? settings->GetCurrentGameMode() : -1;
}

}  // namespace

void THiscore::Show(const char* name, bool show) {
  // The screen redraws whole, also where the child stood.
  if (SetShown(FindChild(name, -1), show)) Invalidate();
}

bool THiscore::HasWaitingLocalScore() const {
  int score = 0;
  int rank = 0;
  // Index 0 is the waiting local score. Score and rank are read but only the success is used, and
  // it is false without a service.
  return mHiscores && mHiscores->GetPlayerScore(0, &score, &rank, nullptr, 0);
}

void THiscore::HideAll() {
  for (int i = 0; i < kRows; ++i) {
    const size_t row = static_cast<size_t>(i);
    SetShown(mNames[row], false);
    SetShown(mScores[row], false);
    SetShown(mRanks[row], false);
    SetShown(mIcons[row], false);
  }
  for (const char* name :
       {"eligible", "eligible_no_astrix", "highscoresasterisk", "server", "error", "info",
        "category", "local", "global", "topplayers", "congratulations", "dnq", "yourrank",
        "yourrankglobalinfo", "rankvalue", "scrollup", "scrolldown"}) {
    Show(name, false);
  }
  // A redraw is made even when no Show above changed anything.
  Invalidate();
}

void THiscore::UpdateView() {
  // Everything starts hidden, so each state shows only what it needs.
  HideAll();
  const int anonymous = AnonymousMode();
  if (mGameModeText) {
    const int mode = GameMode();
    // Any mode outside 0..3, including -1, gets an empty label. Mode 2, for example, shows the
    // string for "gamemode1".
    const bool known = mode >= 0 && mode < static_cast<int>(kModeLabels.size());
    mGameModeText->SetText(known ? LookUpString(kModeLabels[static_cast<size_t>(mode)])
                                 : TString());
  }
  // The large right panel shows in the local view and the small one in every other state. Neither
  // shows in anonymous mode 2.
  Show("rightpanel", anonymous != 2 && mState == kLocal);
  Show("rightpanelsmall", anonymous != 2 && mState != kLocal);
  // The global view names its panel in every state: while it asks, when it failed and with
  // its table.
  Show("global", anonymous != 2 && mState != kLocal);
  // Only the table views fill rows; in the waiting and error states they stay hidden from HideAll.
  if (mState == kLocal || mState == kGlobal) FillTable();
  // Without the service only the panels and the game mode show.
  if (!mHiscores) return;
  if (mState == kLocal) {
    Show("eligible", HasWaitingLocalScore());
    Show("info", true);
  } else if (mState == kGlobal) {
    char name[kNameSize];
    if (mHiscores->GetCategoryName(mCategory, name, kNameSize)) {
      if (TText* category = FindText("category")) category->SetText(name);
    }
    Show("category", true);
    Show("yourrankglobalinfo", true);
    // A submission's result replaces the general global note with "congratulations" or "dnq".
    if (mSubmitResult == kSubmitPlaced || mSubmitResult == kSubmitNotPlaced) {
      Show(mSubmitResult == kSubmitPlaced ? "congratulations" : "dnq", true);
      Show("yourrankglobalinfo", false);
    }
    int score = 0;
    int rank = 0;
    // Index 1 asks for the player's global rank. A rank of 7, for example, fills the "yourrank"
    // string with "7" and hides the general note.
    if (mHiscores->GetPlayerScore(1, &score, &rank, nullptr, 0)) {
      if (TText* yourRank = FindText("yourrank"))
        yourRank->SetText(LookUpString("yourrank", TString::Format("%d", rank)));
      Show("yourrank", true);
      Show("yourrankglobalinfo", false);
    }
  } else if (mState == kWaitingForCategories || mState == kWaitingForScores) {
    Show("server", true);
  } else if (mState == kError) {
    if (TText* error = FindText("error")) error->SetText(mErrorText);
    Show("error", true);
  }
  // Applied last, so anonymous mode 2 hides these notes whatever the state showed, e.g. "info" in
  // the local view.
  if (anonymous == 2) {
    for (const char* name : {"info", "eligible", "eligible_no_astrix", "highscoresasterisk"})
      Show(name, false);
  }
}

void THiscore::FillTable() {
  if (!mHiscores) return;
  const int anonymous = AnonymousMode();
  const bool global = mState == kGlobal;
  int count = 0;
  if (global) {
    count = mHiscores->GetScoreCount(false);
    // With 23 entries the offset stops at 18, so entries 19 to 23 fill the first five rows. With
    // fewer than five entries, the negative limit becomes 0 on the next line.
    if (mScrollOffset > count - kLastPageRows) mScrollOffset = count - kLastPageRows;
    if (mScrollOffset < 0) mScrollOffset = 0;
    Show("scrollup", mScrollOffset > 0);
    // Scroll-down shows while entries lie beyond the ten rows, e.g. offset 10 with 23 entries,
    // since 20 < 23.
    Show("scrolldown", mScrollOffset + kRows < count);
  } else {
    count = mHiscores->GetScoreCount(true);
    if (anonymous != 2) Show("local", true);
    Show("topplayers", anonymous == 2);
    Show("scrollup", false);
    Show("scrolldown", false);
    // The local table always starts from its first entry.
    mScrollOffset = 0;
  }
  // Rows past the last entry stay hidden from HideAll.
  for (int i = 0; i < kRows && mScrollOffset + i < count; ++i) {
    const size_t row = static_cast<size_t>(i);
    int rank = 0;
    int score = 0;
    bool anonymousEntry = false;
    char name[kNameSize] = "";
    // The same flag as GetScoreCount picks the table: true for local, false for global.
    if (!mHiscores->GetScoreEntry(!global, mScrollOffset + i, &rank, name, kNameSize,
                                  &anonymousEntry, &score, nullptr, 0)) {
      // An entry that cannot be read leaves its row hidden, and the later rows are still filled.
      continue;
    }
    if (mNames[row]) mNames[row]->SetText(name);
    if (mScores[row]) mScores[row]->SetText(TString::Format("%d", score));
    // The rank is shown with a trailing point, e.g. "3.".
    if (mRanks[row]) mRanks[row]->SetText(TString::Format("%d.", rank));
    SetShown(mNames[row], true);
    SetShown(mScores[row], true);
    SetShown(mRanks[row], true);
    // The member icon shows only for entries not marked anonymous, and only in anonymous mode 0.
    SetShown(mIcons[row], !anonymousEntry && anonymous == 0);
  }
}

void THiscore::HideButtons() {
  for (const char* name :
       {"submit", "view", "viewlocal", "moreinfo", "categoryleft", "categoryright"}) {
    Show(name, false);
    // Each button gets a mouse-leave, so a button shown again does not keep the pointer's look
    // from before.
    if (TButton* button = TButton::CastToButton(FindChild(name, -1))) button->OnMouseLeave();
  }
}

void THiscore::UpdateButtons() {
  HideButtons();
  // In the waiting states no button shows.
  if (mState == kLocal) {
    Show("moreinfo", true);
    // Submit is offered only while a local score waits.
    Show("submit", HasWaitingLocalScore());
    Show("view", true);
  } else if (mState == kGlobal) {
    for (const char* name : {"viewlocal", "categoryleft", "categoryright"}) Show(name, true);
  } else if (mState == kError) {
    Show("viewlocal", true);
  }
  const int anonymous = AnonymousMode();
  // The anonymous rules come after the state's choice and override it.
  if (anonymous != 0) Show("moreinfo", false);
  if (anonymous == 2) {
    Show("view", false);
    Show("submit", false);
  }
}
