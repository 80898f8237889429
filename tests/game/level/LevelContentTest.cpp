// The content check of the levels the game ships: each of the 50 story receptions and the 5
// endless ones opens from the package as the venue map opens it, loads headless through its
// ten loading steps, and every name it uses resolves in the package: the pictures,
// animations, sounds, fonts, effects and scripts its files name (the level script and the
// scripts it reads), the guest animations and icons it sets up, its music, the strings it
// shows (its texts, its labels, its tutorial's texts) and, for a story reception, its
// planning choices; its room keeps the dancers off the tables. The effects the level starts and
// the upgrade catalogue are checked once.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/fx/TEffectParams.h"
#include "game/fx/TParticleSpecialEffect.h"
#include "game/fx/TSpecialEffectList.h"
#include "game/level/TSelectionDialog.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraText.h"
#include "game/room/THintBox.h"
#include "tests/game/level/LevelFixture.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/media/TLuaParticleSystem.h"

namespace {

struct LevelScript {
  int venue = 0;
  int level = 0;  // 0: the venue's endless reception
  std::string file;
};

std::vector<LevelScript> AllLevelScripts() {
  std::vector<LevelScript> scripts;
  for (int venue = 1; venue <= 5; ++venue) {
    for (int level = 1; level <= 10; ++level)
      scripts.push_back({venue, level, ::LevelScript(false, venue, level).c_str()});
    scripts.push_back({venue, 0, ::LevelScript(true, venue, 0).c_str()});
  }
  return scripts;
}

std::string TestName(const ::testing::TestParamInfo<LevelScript>& info) {
  const LevelScript& s = info.param;
  return s.level == 0 ? "arcade" + std::to_string(s.venue)
                      : "game" + std::to_string(s.venue) + "_" + std::to_string(s.level);
}

// What the log says when a name does not resolve: a loader's missing file, a missing string,
// an effect file that does not load or names what is not there.
constexpr const char* kMissingMarks[] = {
    "is missing", "Missing string", "cannot load", "cannot run", "has no table sfx_list",
    "no sound '", "no image '",     "Lua error",
};

// The effects the level starts by name, whatever the script.
constexpr const char* kLevelEffects[] = {
    "fx/fx_normal_point_explosion.lua",
    "fx/fx_small_point_explosion.lua",
    "fx/fx_medium_point_explosion.lua",
    "fx/fx_large_point_explosion.lua",
    "fx/fx_lost_points.lua",
    "fx/fx_goal_reached.lua",
    "fx/fx_expert_goal_reached.lua",
    "fx/fx_planningreward.lua",
    "fx/fx_last_guest.lua",
    "fx/fx_last_guest_foreground.lua",
    "fx/fx_champagne_mood_boost.lua",
    "fx/fx_guest_is_happier.lua",
    "fx/fx_velka_boost_meter.lua",
    "fx/fx_chef_table_fire.lua",
    "fx/fx_bridezilla.lua",
    "fx/fx_upgrade.lua",
    "fx/fx_guest_ready_to_dance.lua",
    "fx/fx_end_of_level_1.lua",
    "fx/fx_end_of_level_1_fullscreen.lua",
    "fx/fx_end_of_level_2.lua",
    "fx/fx_end_of_level_2_fullscreen.lua",
    "fx/fx_end_of_level_3.lua",
    "fx/fx_end_of_level_3_fullscreen.lua",
    "fx/fx_end_of_level_4.lua",
    "fx/fx_end_of_level_4_fullscreen.lua",
    "fx/fx_end_of_level_5.lua",
    "fx/fx_end_of_level_5_fullscreen.lua",
    "fx/fx_end_of_game.lua",
    "fx/fx_end_of_game_fullscreen.lua",
};

// The labels every level shows whatever its script: the loading and score labels, the
// planning reward and the end-of-level page's.
constexpr const char* kLevelLabels[] = {
    "current_level",
    "loading",
    "tutorialIntro",
    "hint_choose_server",
    "endless_step",
    "gotPlanningPoints",
    "expert",
    "upgradetitle",
    "scoreSeating",
    "scoreAppetizer",
    "scoreDinner",
    "scoreCake",
    "scoreGift",
    "scoreDrink",
    "scoreReseat",
    "scoreRequest",
    "scoreMatch",
    "scoreFix",
    "scoreBonus",
    "scoreCombo",
    "seatingCombo",
    "appetizerCombo",
    "dinnerCombo",
    "cakeCombo",
    "giftCombo",
    "dumpedFoodSingular",
    "dumpedFoodPlural",
    "planning_result_bad",
    "planning_result_okay",
    "planning_result_perfect",
    "yourscore",
    "passscore",
    "masterscore",
    "totalscore",
};

std::string ReadSource(const std::string& assetName) {
  return ReadWholeFile(std::string(TV_SOURCE_DIR) + "/assets/" + assetName);
}

// Every quoted text of the script's source and of the scripts it reads (ReadFile), by file.
std::vector<std::string> QuotedTexts(const std::string& assetName) {
  static const std::regex kQuoted("\"([^\"\\n]*)\"");
  static const std::regex kReadFile("ReadFile\\(\"([^\"]+)\"\\)");
  std::vector<std::string> texts;
  std::set<std::string> read;
  std::vector<std::string> pending{assetName};
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    if (!read.insert(name).second) continue;
    const std::string source = ReadSource(name);
    EXPECT_FALSE(source.empty()) << "no source for " << name;
    for (std::sregex_iterator it(source.begin(), source.end(), kQuoted), end; it != end; ++it)
      texts.push_back((*it)[1]);
    for (std::sregex_iterator it(source.begin(), source.end(), kReadFile), end; it != end; ++it)
      pending.push_back((*it)[1]);
  }
  return texts;
}

bool Resolves(const std::string& name) {
  for (TAssetKind kind : {TAssetKind::kPicture, TAssetKind::kAnimation, TAssetKind::kSound,
                          TAssetKind::kFont, TAssetKind::kScript}) {
    if (FileExists(ResolveAssetName(TString(name.c_str()), kind))) return true;
  }
  return false;
}

// The names of the asset folders a script names files in.
bool NamesAnAsset(const std::string& text) {
  static const std::regex kAssetName(
      "(assets/)?(images|audio|fx|scripts|fonts|backgrounds|buttons)/.*[^/]", std::regex::icase);
  return std::regex_match(text, kAssetName);
}

class LevelContentTest : public LevelTest {
 protected:
  bool HasString(const std::string& label) {
    return platform->GetStringTable()->GetString(TString(label.c_str())) != "#####";
  }
  void ExpectNothingMissing() {
    const std::string log = Log();
    for (const char* mark : kMissingMarks) {
      std::istringstream lines(log);
      for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.find(mark), std::string::npos) << line;
    }
  }
  // Runs `code` in the window script and answers the global text it leaves in gCollected.
  std::vector<std::string> Collect(const std::string& code) {
    Script().DoLuaString(code.c_str());
    std::vector<std::string> names;
    std::istringstream lines(Script().GetGlobalString("gCollected").c_str());
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) names.push_back(line);
    return names;
  }
};

// The room's rectangles as the screen shows them: its root stands 400 left and 300 up from the
// screen's centre. Bounds end one past their last pixel.
TRect OnScreen(const TRect& r) {
  return TRect{r.left + 400, r.top + 300, r.right + 400, r.bottom + 300};
}
bool Overlap(const TRect& a, const TRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every place of the room's dance floor (sixteen in a story, twelve in an endless reception)
// taken, one dancer alone first and last and pairs between (a partner stands beside its guest
// and higher): each dancer whole on the screen and clear of every table and its chairs.
void ExpectDancersClearOfTheTables(TGameLevel& level) {
  const int places = level.GetKind().IsEndless() ? 12 : 16;
  std::vector<std::shared_ptr<TFestraGuest>> dancers;
  const auto newGuest = [&level, &dancers] {
    const int type = static_cast<int>(dancers.size()) % 10;
    auto guest = TFestraGuest::Create(600);
    std::vector<TString> names;
    for (int c = 0; c < 8; ++c) names.push_back(level.GetRoom().GetLooks().images[type][c]);
    guest->LoadAnimations(names, type);
    level.GetRoom().AddGuest(guest);
    dancers.push_back(guest);
    return guest;
  };
  while (static_cast<int>(dancers.size()) < places) {
    const int taken = static_cast<int>(dancers.size());
    const auto guest = newGuest();
    const auto partner = taken > 0 && taken + 2 < places ? newGuest() : nullptr;
    level.HandleDanceRequest(guest.get(), partner.get());
  }
  for (const auto& dancer : dancers) {
    const TRect figure = OnScreen(dancer->GetBounds(-1));
    SCOPED_TRACE(::testing::Message() << "a dancer at " << figure.left << "," << figure.top << " - "
                                      << figure.right << "," << figure.bottom);
    EXPECT_TRUE(dancer->IsVisible());
    EXPECT_TRUE(figure.left >= 0 && figure.top >= 0 && figure.right <= 800 && figure.bottom <= 600);
    for (const auto& table : level.GetRoom().GetTables()) {
      const TRect seats = OnScreen(table->GetBounds(-1));
      EXPECT_FALSE(Overlap(figure, seats)) << "on the table at " << seats.left << "," << seats.top
                                           << " - " << seats.right << "," << seats.bottom;
    }
  }
}

class EveryLevelScript : public LevelContentTest,
                         public ::testing::WithParamInterface<LevelScript> {};

TEST_P(EveryLevelScript, LoadsAndNamesOnlyWhatThePackageHas) {
  const LevelScript& s = GetParam();
  const bool endless = s.level == 0;
  ASSERT_TRUE(FileExists(TString(s.file.c_str()))) << s.file;

  // The window script outlives each level: a lesson of the level played before stays there.
  Script().DoLuaString("TutorialSteps = { stale = {} }");
  TGameLevel* level = StartLevel(s.file);
  ASSERT_NE(level, nullptr) << s.file << "\n" << Log();
  RunTicks(TGameLevel::kLastLoadStep + 1);
  EXPECT_TRUE(
      Collect("gCollected = TutorialSteps and TutorialSteps.stale and 'stale' or ''").empty());
  // Its note stands in the heroine's talk bubble: three lines of its size fill the text box.
  EXPECT_TRUE(level->IsTalkBubbleShown());
  EXPECT_LE(level->GetIntroBubble()->GetText()->GetLineCount(), 3)
      << level->GetIntroBubble()->GetText()->GetText().c_str();
  EXPECT_EQ(level->GetState(), TGameLevel::kIntro);
  EXPECT_EQ(level->GetVenue(), s.venue);
  EXPECT_EQ(level->GetLevel(), endless ? 1 : s.level);
  EXPECT_EQ(level->GetKind().IsEndless(), endless);
  EXPECT_FALSE(level->GetRoom().GetTables().empty());
  for (const auto& table : level->GetRoom().GetTables()) EXPECT_GT(table->GetWidth(), 0);
  if (endless) {
    const TGameLevel::TEndlessSettings& settings = level->GetEndlessSettings();
    EXPECT_GT(settings.passScore, 0);
    int percents = 0;
    for (int percent : settings.typePercent) percents += percent;
    EXPECT_EQ(percents, 100);
    EXPECT_LE(settings.minGuests, settings.maxGuests);
    for (const auto& range : settings.attributeRanges) EXPECT_LE(range[0], range[1]);
  } else {
    EXPECT_GT(level->GetSettings().passScore, 0);
    EXPECT_GT(level->GetSettings().highScore, level->GetSettings().passScore);
    // Its guests: some, each of a guest type 0 to 9.
    const std::vector<std::string> types = Collect(R"(
      local types = {}
      for i = 1, table.getn(gameObject.guestList) do
        table.insert(types, tostring(gameObject.guestList[i].type))
      end
      gCollected = table.concat(types, "\n"))");
    EXPECT_FALSE(types.empty());
    for (const std::string& type : types) {
      EXPECT_TRUE(std::stoi(type) >= 0 && std::stoi(type) <= 9) << type;
    }
  }
  EXPECT_TRUE(FileExists(ResolveAssetName(level->GetMusicName(), TAssetKind::kSound)))
      << level->GetMusicName().c_str();

  // The guest types' animations and icons, built by the scripts from parts of names.
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 7; ++column) {
      const TString& name = level->GetRoom().GetLooks().images[row][column];
      EXPECT_TRUE(FileExists(ResolveAssetName(name, TAssetKind::kAnimation))) << name.c_str();
    }
  }
  // The first name of each type's row also names the type's icon, a picture.
  const std::vector<std::string> typeIcons = Collect(R"(
    local names = {}
    for t = 1, 10 do table.insert(names, charImg[t][1]) end
    gCollected = table.concat(names, "\n"))");
  EXPECT_EQ(typeIcons.size(), 10u);
  for (const std::string& icon : typeIcons) {
    EXPECT_TRUE(FileExists(ResolveAssetName(TString(icon.c_str()), TAssetKind::kPicture))) << icon;
  }
  for (const TString& icon : level->GetRoom().GetLooks().headIcons)
    EXPECT_TRUE(FileExists(ResolveAssetName(icon, TAssetKind::kPicture))) << icon.c_str();
  for (const TString& image : level->GetRoom().GetLooks().highlightImages)
    EXPECT_TRUE(FileExists(ResolveAssetName(image, TAssetKind::kPicture))) << image.c_str();

  // Every file its scripts name, every label they name and the tutorial's texts.
  static const std::regex kLabel("(tutorial_[A-Za-z_0-9]+|ui\\.[a-z.]+|upgradetitle)");
  for (const std::string& text : QuotedTexts(s.file.substr(std::string("assets/").size()))) {
    if (NamesAnAsset(text)) {
      EXPECT_TRUE(Resolves(text)) << s.file << " names " << text;
    }
    if (std::regex_match(text, kLabel)) {
      EXPECT_TRUE(HasString(text)) << s.file << ": " << text;
    }
  }

  // The texts of its introduction, end pages and Velka's note.
  const std::string numbers =
      endless ? std::to_string(s.venue) : std::to_string(s.venue) + "." + std::to_string(s.level);
  const std::vector<std::string> texts =
      endless ? std::vector<std::string>{"arcadeWinText", "arcadeLoseText", "arcadeNoteText"}
              : std::vector<std::string>{"introText", "winText", "loseText", "noteText"};
  for (const std::string& text : texts) EXPECT_TRUE(HasString(text + numbers)) << text + numbers;

  if (endless) {
    RunTicks(1);
    EXPECT_EQ(level->GetState(), TGameLevel::kServing);
    // Its upgrade button waits, out of sight, for the first upgrade earned.
    EXPECT_NE(level->GetUpgradeButton().Get(), nullptr);
    EXPECT_FALSE(level->GetUpgradeButton().IsShown());
  } else {
    // Its planning choices, opened as the level opens them.
    const std::string selection = "assets/scripts/selection scripts/selection" + numbers + ".lua";
    ASSERT_TRUE(FileExists(TString(selection.c_str()))) << selection;
    Manager().PushDialog(selection.c_str(), "", "", "");
    TModalWindow* top = Manager().GetTopModal();
    ASSERT_NE(top, nullptr);
    EXPECT_NE(dynamic_cast<TSelectionDialog*>(top->FindChild("selectiondialog", -1)), nullptr);
    const std::vector<std::string> options = Collect(R"(
      local names = {}
      for r = 1, 3 do
        for c = 1, 3 do
          local option = PreFestraSelection[r][c]
          table.insert(names, option[2]); table.insert(names, option[3])
          table.insert(names, "label:" .. option[4])
        end
      end
      gCollected = table.concat(names, "\n"))");
    EXPECT_EQ(options.size(), 27u);
    int wished = 0;
    for (const std::string& option : options) {
      if (option.rfind("label:", 0) == 0) {
        EXPECT_TRUE(HasString(option.substr(6))) << selection << ": " << option;
      } else {
        EXPECT_TRUE(FileExists(ResolveAssetName(TString(option.c_str()), TAssetKind::kPicture)))
            << selection << ": " << option;
      }
    }
    for (int row = 1; row <= 3; ++row) {
      Script().DoLuaString(("local w = 0; for c = 1, 3 do w = w + PreFestraSelection[" +
                            std::to_string(row) + "][c][5] end; gCollected = tostring(w)")
                               .c_str());
      wished = std::stoi(Script().GetGlobalString("gCollected").c_str());
      EXPECT_EQ(wished, 1) << selection << " row " << row << " has " << wished << " wishes";
    }
  }
  ExpectDancersClearOfTheTables(*level);
  ExpectNothingMissing();
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevelScript, ::testing::ValuesIn(AllLevelScripts()),
                         TestName);

// The four-table rooms served with their floor full, as a player sees them (dancers_2.2.png,
// dancers_4.1.png): the dancers beside the tables, every seat and its bubble in sight.
TEST_F(LevelContentTest, TheFourTableRoomsDanceBesideTheirTables) {
  for (const char* level : {"2.2", "4.1"}) {
    SCOPED_TRACE(level);
    TGameLevel* served =
        ServeStarted(StartLevel(std::string("assets/scripts/game") + level + ".lua"));
    ASSERT_NE(served, nullptr);
    served->HideTalkBubble();
    ExpectDancersClearOfTheTables(*served);
    served->SortByDepth(true);
    RunTicks(1);
    Frame(std::string("dancers_") + level + ".png");
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
  }
}

// Every page of the level's dialog stands whole at every venue: the dialog clips what it holds,
// and it cuts off nothing of a page that the screen would show: the introduction and the won
// page of each venue's second reception (the garden's first holds a lesson), a story's lost
// page and the endless reception's lost and won pages (level_page_<venue>_<page>.png). Each
// venue's introduction shows its own room.
TEST_F(LevelContentTest, EveryPageStandsWholeAtEveryVenue) {
  TGameSettings::Get()->CreateNewUser("Ada");
  platform->SetSetting("cheatmode", "1");
  const TRect screen{0, 0, 800, 600};
  const auto expectWhole = [&](TGameLevel& level, const std::string& frame) {
    SCOPED_TRACE(frame);
    RunTicks(1);
    TLevelDialog& dialog = level.GetLevelDialog();
    ASSERT_EQ(dialog.GetParent(), &level);
    const TRect page = dialog.GetScreenRect();
    for (TWindow* part : dialog.GetChildren()) {
      const TRect r = part->GetScreenRect();
      TRect kept, shown;
      kept.SetIntersection(r, page);
      shown.SetIntersection(r, screen);
      EXPECT_TRUE(kept.left <= shown.left && kept.top <= shown.top && kept.right >= shown.right &&
                  kept.bottom >= shown.bottom)
          << "'" << part->GetName().c_str() << "' at " << r.left << "," << r.top << " - " << r.right
          << "," << r.bottom << " is cut to " << kept.left << "," << kept.top << " - " << kept.right
          << "," << kept.bottom;
    }
    Frame(frame);
  };
  const auto leave = [&] {
    while (Manager().GetTopModal()) Manager().PopModal();
    Manager().DeletePending();
  };
  std::set<std::string> introductions;
  for (int venue = 1; venue <= 5; ++venue) {
    const std::string name = std::to_string(venue);
    TGameLevel* story = StartLevel(::LevelScript(false, venue, 2).c_str());
    ASSERT_NE(story, nullptr);
    RunTicks(TGameLevel::kLastLoadStep + 2);
    expectWhole(*story, "level_page_" + name + "_intro.png");
    introductions.insert(story->GetSettings().introBG.c_str());
    ServeStarted(story);
    Key('W');
    expectWhole(*story, "level_page_" + name + "_won.png");
    leave();
  }
  EXPECT_EQ(introductions.size(), 5u) << "each venue's introduction stands over its own room";
  TGameLevel* story = ServeStarted(StartLevel(::LevelScript(false, 1, 2).c_str()));
  ASSERT_NE(story, nullptr);
  Key('L');
  expectWhole(*story, "level_page_1_lost.png");
  leave();
  // An endless reception's pages have no introduction's picture under them, whatever the
  // venue: the barn's and the garden's.
  for (const auto& [venue, key] : {std::pair{2, 'L'}, std::pair{1, 'W'}}) {
    TGameLevel* endless = StartLevel(::LevelScript(true, venue, 0).c_str());
    ASSERT_NE(endless, nullptr);
    RunTicks(TGameLevel::kLastLoadStep + 2);
    Key(key);
    expectWhole(*endless, "level_page_" + std::to_string(venue) +
                              (key == 'L' ? "_endless_lost.png" : "_endless_won.png"));
    leave();
  }
}

// The effects the level starts are in the package.
TEST_F(LevelContentTest, TheLevelsEffectsExist) {
  for (const char* effect : kLevelEffects) EXPECT_TRUE(FileExists(effect)) << effect;
}

// Every effect file of the package (the level's and those the level scripts name for their
// problems) builds effects with what it names and runs for two seconds without a script
// error.
TEST_F(LevelContentTest, EveryEffectFileLoadsAndRuns) {
  int files = 0;
  for (const auto& file :
       std::filesystem::directory_iterator(std::string(TV_SOURCE_DIR) + "/assets/fx")) {
    const std::string name = file.path().filename().string();
    if (name.rfind("fx_", 0) != 0 || file.path().extension() != ".lua") continue;
    ++files;
    TSpecialEffectList effects;
    effects.Load(TString(("fx/" + name).c_str()), nullptr);
    EXPECT_GT(effects.GetCount(), 0) << name;
    for (int frame = 0; frame < 40; ++frame) effects.Update(0.05f);
  }
  EXPECT_GE(files, static_cast<int>(std::size(kLevelEffects)));
  ExpectNothingMissing();
}

// The effects the level starts for a moment end by themselves within a few seconds (the
// chef's table fire lasts until the problem is fixed), and their particles have their
// pictures.
TEST_F(LevelContentTest, TheLevelsMomentaryEffectsEndByThemselves) {
  for (const char* effect : kLevelEffects) {
    if (std::string(effect) == "fx/fx_chef_table_fire.lua") continue;
    TSpecialEffectList effects;
    TEffectParams params;
    params.position = TVec2(300, 400);
    params.text = "Planning Bonus +300!";
    const int base = effects.Load(effect, &params);
    for (int id = base; effects.Find(id); ++id) {
      if (auto* particles = dynamic_cast<TParticleSpecialEffect*>(effects.Find(id))) {
        ASSERT_NE(particles->GetSystem(), nullptr) << effect;
        EXPECT_GT(particles->GetSystem()->GetParticleSize().x, 1.0f) << effect << ": no texture";
      }
    }
    for (int frame = 0; frame < 400 && effects.GetCount() > 0; ++frame) effects.Update(0.02f);
    EXPECT_EQ(effects.GetCount(), 0) << effect << " still runs after 8 seconds";
  }
  ExpectNothingMissing();
}

// The labels the level shows whatever its script.
TEST_F(LevelContentTest, TheLevelsOwnLabelsExist) {
  for (const char* label : kLevelLabels) EXPECT_TRUE(HasString(label)) << label;
}

// The upgrade catalogue: 32 items with their texts and pictures, and priority lists for the
// five venues and the five endless receptions naming only catalogued upgrades.
TEST_F(LevelContentTest, TheUpgradeCatalogueIsComplete) {
  const std::vector<std::string> names = Collect(R"(
    ReadFile("scripts/upgrades.lua")
    local names = {}
    for n = 1, 32 do
      local item = UpgradeItem[n]
      table.insert(names, "label:" .. item.description)
      table.insert(names, item.icon); table.insert(names, item.down)
    end
    for v = 1, 5 do
      for _, list in ipairs({ _G["UpgradePriorityVenue" .. v],
                              _G["ArcadeUpgradePriorityVenue" .. v] }) do
        for i = 1, table.getn(list) do
          if list[i] < 1 or list[i] > 32 then table.insert(names, "bad:" .. list[i]) end
        end
        if table.getn(list) < 3 then table.insert(names, "short:" .. v) end
      end
    end
    gCollected = table.concat(names, "\n"))");
  EXPECT_EQ(names.size(), 96u);
  for (const std::string& name : names) {
    if (name.rfind("label:", 0) == 0) {
      EXPECT_TRUE(HasString(name.substr(6))) << name;
    } else {
      EXPECT_TRUE(FileExists(ResolveAssetName(TString(name.c_str()), TAssetKind::kPicture)))
          << name;
    }
  }
}

}  // namespace
