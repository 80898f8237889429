// The upgrade dialog: the offer from the catalogue, the pick and the stored choice.
#include "game/level/TUpgradeDialog.h"

#include <vector>

#include "game/level/DialogParts.h"
#include "game/level/WonLevelRule.h"
#include "game/shell/TMetricsRecorder.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/render/TTexture.h"
#include "tvlib/script/NumberConversion.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

// The catalogue's global table. Each offered upgrade number is an index into it, and its entry
// supplies "prereq", "icon", "down" and "description".
constexpr char kCatalogue[] = "UpgradeItem";
constexpr char kUpgradeRollOverMark[] = "images/upgrades/upgrade_rollover";
constexpr char kSelectedMark[] = "images/upgrades/upgrade_down";
constexpr TTextStyle kDescriptionStyle{"fonts/arial.mvec", 20, {0.1f, 0.1f, 0.1f, 1.0f}, 5};
// Each description starts at this fixed x and sits kDescriptionDrop pixels below the top of its
// button's screen rect. It is wrapped into a 310 by 75 box.
constexpr int kDescriptionX = 170;
constexpr int kDescriptionDrop = 10;
constexpr int kDescriptionWidth = 310;
constexpr int kDescriptionHeight = 75;

// A priority list: its numbers from index 1 up to the first missing one or one not above 0.
std::vector<int> ReadPriorityList(TWindowScript* script, const TString& name) {
  std::vector<int> list;
  // With no script, or no global table of that name, the list comes back empty and the miss is
  // logged.
  std::unique_ptr<TLuaTable> table(script ? script->GetGlobalTable(name.c_str()) : nullptr);
  if (!table) {
    DebugLog("TUpgradeDialog::PostCreate: no priority list %s", name.c_str());
    return list;
  }
  // Reading passes 0 as the fallback and stops at the first value not above 0. So {3, 7, 0, 5}
  // yields {3, 7}, and the 5 is never read.
  for (int i = 1;; ++i) {
    const int n = tvs::NumberToInt(table->GetNumberAt(i, 0));
    if (n <= 0) break;
    list.push_back(n);
  }
  return list;
}

TButton* FindOffer(TWindow* dialog, int index) {
  // Button names in the layout script count from 1, so offer index 0 is "button1".
  return FindChildOf<TButton>(dialog, TString::Format("button%d", index + 1));
}

}  // namespace

TUpgradeDialog::TUpgradeDialog() {
  BindScriptFunctions();
  // Both marks are loaded once here and drawn on every Draw.
  mRollOverMark = TTexture::Get(kUpgradeRollOverMark, 0);
  mSelectedMark = TTexture::Get(kSelectedMark, 0);
}

TUpgradeDialog::~TUpgradeDialog() {
  for (auto& description : mDescriptions) {
    // Only descriptions still parented to this dialog are detached before their unique_ptr deletes
    // them.
    if (description && description->GetParent() == this) RemoveChild(description.get());
  }
}

TUpgradeDialog* TUpgradeDialog::FindIn(TWindow* window) {
  // Returns null for a null window, a missing child, or a child of another type.
  return window ? dynamic_cast<TUpgradeDialog*>(window->FindChild(kWindowName, -1)) : nullptr;
}

void TUpgradeDialog::Open(const TReceptionKind& kind) {
  // The order matters. MakeOffer needs mMap, mLevel, mEndless and mUpgrades from ReadPlayer, and
  // DressOffers needs the icons and labels that MakeOffer fills.
  ReadPlayer(kind);
  MakeOffer();
  DressOffers();
}

void TUpgradeDialog::ReadPlayer(const TReceptionKind& kind) {
  TPrefs* prefs = ProfilePrefs();
  // Without a preferences store the fields keep their defaults (map 1, level 0, story mode), and
  // the offer is still made from them.
  if (!prefs) {
    DebugLog("TUpgradeDialog::PostCreate: no preferences store");
    return;
  }
  const int player = CurrentPlayer();
  mMap = prefs->GetInt("currentMap", 1, player);
  mEndless = kind.TakesUpgradesInPlay();
  // Endless mode uses a fixed list key and treats the level as kLevelsPerVenue, so OwnedUpgrades
  // below receives kLevelsPerVenue - 1.
  if (mEndless) {
    mListName = kArcadeUpgradeFlagKey;
    mLevel = kLevelsPerVenue;
  } else {
    mListName = StoryUpgradeKey(mMap);
    mLevel = prefs->GetInt("currentLevel", 0, player);
  }
  mUpgrades = LoadUpgradeSlots(*prefs, mListName, player);
}

void TUpgradeDialog::MakeOffer() {
  TWindowScript* script = ScreenScript();
  TString listName;
  if (mEndless) {
    // Endless mode picks its priority list by the global arcadeLevel, and story mode by the
    // current map. For example, map 2 reads "UpgradePriorityVenue2".
    const int arcadeLevel = ReadPlayerInt("arcadeLevel", 1, kGlobalPrefs);
    listName = TString::Format("ArcadeUpgradePriorityVenue%d", arcadeLevel);
  } else {
    listName = TString::Format("UpgradePriorityVenue%d", mMap);
  }
  const std::vector<int> priority = ReadPriorityList(script, listName);
  std::unique_ptr<TLuaTable> catalogue(script ? script->GetGlobalTable(kCatalogue) : nullptr);
  if (!catalogue) DebugLog("TUpgradeDialog::PostCreate: no catalogue %s", kCatalogue);
  // An upgrade the catalogue lacks can never be offered.
  auto prereq = [&catalogue](int n) {
    std::unique_ptr<TLuaTable> entry(catalogue ? catalogue->GetTableAt(n) : nullptr);
    // A catalogue entry without "prereq" reports 0.
    return entry ? tvs::NumberToInt(entry->GetNumber("prereq", 0)) : -1;
  };
  mOffered = OfferUpgrades(priority, prereq, OwnedUpgrades(mUpgrades, mLevel - 1));
  // Records all three offered numbers with the metrics recorder before anything is shown.
  TMetricsRecorder::Get().SetUpgradeChoices(mOffered[0], mOffered[1], mOffered[2]);
  for (size_t i = 0; i < mOffered.size(); ++i) {
    std::unique_ptr<TLuaTable> entry(
        catalogue && mOffered[i] > 0 ? catalogue->GetTableAt(mOffered[i]) : nullptr);
    if (!entry) continue;
    mIcons[i] = entry->GetString("icon", "");
    mPressedIcons[i] = entry->GetString("down", "");
    mLabels[i] = entry->GetString("description", "");
  }
}

void TUpgradeDialog::DressOffers() {
  // Tracks whether any button stayed. If none did, the order button is shown so the player can
  // still leave.
  bool any = false;
  for (int i = 0; i < kUpgradeOffers; ++i) {
    const auto at = static_cast<size_t>(i);
    TButton* button = FindOffer(this, i);
    if (!button) continue;
    // A place with nothing offered loses its button. The button is detached from its parent, then
    // handed to the window manager for later deletion, or deleted at once when no manager exists.
    if (mOffered[at] <= 0) {
      if (TWindow* parent = button->GetParent()) parent->RemoveChild(button);
      if (TWindowManager* manager = TWindowManager::Get()) {
        manager->DeleteLater(button);
      } else {
        delete button;
      }
      continue;
    }
    any = true;
    button->AddFlags(kWindowVisible);
    DressButton(button, mIcons[at], mPressedIcons[at]);
    auto description = std::make_unique<TText>();
    SetStyledText(description.get(), LookUpString(mLabels[at]), kDescriptionWidth,
                  kDescriptionHeight, kDescriptionStyle);
    // The corner is computed in screen coordinates from the button, then converted into the
    // dialog's local space before the description is positioned.
    TPoint corner{kDescriptionX, button->GetScreenRect().top + kDescriptionDrop};
    ScreenToLocal(&corner);
    description->SetPosition(corner.x, corner.y);
    // The text is a child of the dialog and is also owned by mDescriptions. The destructor
    // detaches it before the unique_ptr frees it.
    AddChild(description.get(), true);
    mDescriptions[at] = std::move(description);
  }
  // With nothing to offer the player still needs a way on.
  if (!any) ShowOrderButton();
}

void TUpgradeDialog::ShowOrderButton() {
  if (TButton* order = FindChildOf<TButton>(this, kOrderButton)) {
    // Centres the button on x = 400 at height kOrderButtonY, bringing it into view.
    order->SetPosition(400 - order->GetWidth() / 2, kOrderButtonY);
  }
}

void TUpgradeDialog::Select(int index) {
  // Indices outside 0 to kUpgradeOffers - 1 are logged and ignored, so any earlier pick stays in
  // place.
  if (index < 0 || index >= kUpgradeOffers) {
    DebugLog("TUpgradeDialog::Select: no button %d", index);
    return;
  }
  mSelected = index;
  ShowOrderButton();
  // Requests a redraw so Draw moves the selected mark to the new pick.
  Invalidate();
}

void TUpgradeDialog::UpgradeIt() {
  // Without a Select call mSelected stays -1, so nothing is confirmed and mChosenItem keeps -1.
  if (mSelected < 0) return;
  mChosenItem = mOffered[static_cast<size_t>(mSelected)];
  TMetricsRecorder::Get().SetChosenUpgrade(mChosenItem);
}

void TUpgradeDialog::SaveUpgrade() {
  // mSaved makes repeated calls do nothing, so the modal stack is popped and the next step taken
  // only once.
  if (mSaved) return;
  mSaved = true;
  if (mEndless) {
    SaveEndlessChoice();
  } else {
    SaveStoryChoice();
  }
}

// The reception below takes the choice over on its next tick.
void TUpgradeDialog::SaveEndlessChoice() {
  // Pops only the dialog's own modal. It then writes the choice and sets kWaitingUpgradeKey to 0
  // for the current player.
  if (TWindowManager* manager = TWindowManager::Get()) manager->PopModal();
  WritePlayerInts({{kArcadeUpgradeKey, mChosenItem}, {kWaitingUpgradeKey, 0}}, CurrentPlayer(),
                  true);
}

// Stores the choice in the slot of the level just won (levels 1 to 10 only), closes the
// dialog and the finished level, and opens the venue's next level when there is one; else
// the venue map below them shows again.
void TUpgradeDialog::SaveStoryChoice() {
  // When the slot is negative, the choice is not positive, or there is no store, nothing is
  // written, but the dialog still moves on.
  const int slot = StoryUpgradeSlot(mLevel);
  TPrefs* prefs = ProfilePrefs();
  if (mChosenItem > 0 && slot >= 0 && prefs) {
    mUpgrades[static_cast<size_t>(slot)] = mChosenItem;
    StoreUpgradeSlots(*prefs, mListName, mUpgrades, CurrentPlayer());
  }
  TWindowManager* manager = TWindowManager::Get();
  if (!manager) return;
  manager->PopModal();
  manager->PopModal();
  OpenNextStoryLevel(mMap, mLevel);
}

// Marks under the buttons: the picked one's, else the roll-over under a pressed or
// highlighted one.
void TUpgradeDialog::Draw() {
  const TMarkDrawing marks;
  for (int i = 0; i < kUpgradeOffers; ++i) {
    TButton* button = FindOffer(this, i);
    if (!button) continue;
    const auto x = static_cast<float>(kMarkX);
    // Marks stack down the dialog: button i's mark sits at y = kMarkY + kMarkSpacing * i, that is
    // 200, 306 and 412.
    const auto y = static_cast<float>(kMarkY + kMarkSpacing * i);
    const int state = button->GetState();
    // A pick wins over hover, so the selected button never shows the roll-over mark. A removed
    // button gets no mark, because FindOffer returns null for it.
    if (i == mSelected) {
      marks.Draw(mSelectedMark, x, y);
    } else if (state == kButtonPressed || state == kButtonHover) {
      marks.Draw(mRollOverMark, x, y);
    }
  }
}
