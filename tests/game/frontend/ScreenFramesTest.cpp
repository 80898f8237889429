// Whole frames of the screens drawn on the headless display from the game's packed content,
// written beside the test's output for looking at: the options, the credits standing and
// scrolled (with the game's own credits file), the pause menu, the player choice and the name
// entry. Each frame is probed where its parts must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/DialogTitle.h"
#include "tests/game/frontend/MenuScreenFixture.h"
#include "tests/support/TextsFit.h"
#include "tvlib/render/TTexture.h"
#include "tvlib/ui/TImage.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TTextBlock.h"
#include "tvlib/ui/TTextEdit.h"

namespace {

class ScreenFramesTest : public MenuScreenTest {
 protected:
  // The pixels of a rectangle of the frame that differ from its corner's colour.
  int Marked(int left, int top, int right, int bottom) {
    const TFramePixel shown = Shown();
    const uint32_t ground = shown(left, top);
    int marked = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) marked += shown(x, y) != ground;
    }
    return marked;
  }
  // A digest of the frame's pixels in a rectangle, to compare two frames.
  uint64_t Pixels(int left, int top, int right, int bottom) {
    uint64_t digest = 1469598103934665603ull;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) digest = (digest ^ Shown()(x, y)) * 1099511628211ull;
    }
    return digest;
  }
};

TEST_F(ScreenFramesTest, TheOptions) {
  Settings().CreateNewUser("Ada");
  Open("scripts/options.lua");
  ASSERT_NE(Find<TOptions>("options"), nullptr);
  EXPECT_FALSE(Logged("#####")) << Log();
  Frame("options.png");
  // The knobs stand at 0.75 and 0.64 of their rails.
  for (auto [name, value] : {std::pair{"sfxlevelslider", 0.75f}, {"musiclevelslider", 0.64f}}) {
    TSlider* slider = Find<TSlider>(name);
    ASSERT_NE(slider, nullptr);
    const TRect knob = slider->GetKnob()->GetScreenRect();
    const TRect rail = slider->GetRail()->GetScreenRect();
    EXPECT_EQ(knob.left - rail.left, static_cast<int>(value * (rail.right - rail.left - 24)));
    EXPECT_GT(Marked(knob.left, knob.top, knob.right, knob.bottom), 100) << name;
  }
  // Labels beside the sliders.
  EXPECT_GT(Marked(170, 172, 380, 204), 50);
}

TEST_F(ScreenFramesTest, TheCreditsStandingAndScrolled) {
  // The credits file lies in the current directory, as beside the program.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::copy_file(TV_CREDITS_FILE, dir / "credits.txt");
  std::filesystem::current_path(dir.Path());
  data->versionText = "1.2.3.4";
  Open("scripts/credits.lua");
  std::filesystem::current_path(previous);
  TCredits* credits = Find<TCredits>("credits");
  ASSERT_NE(credits, nullptr);
  EXPECT_FALSE(Logged("#####")) << Log();
  ASSERT_NE(Find<TText>("version"), nullptr);
  EXPECT_STREQ(Find<TText>("version")->GetText().c_str(), "1.2.3.4");
  EXPECT_GT(credits->GetBlock(2)->GetLineCount(), 60);
  Frame("credits_standing.png");
  const uint64_t standing = Pixels(190, 140, 560, 480);
  EXPECT_GT(Marked(190, 140, 560, 480), 500);  // text in the viewport
  Tick(5000);
  Frame("credits_still.png");
  EXPECT_EQ(Pixels(190, 140, 560, 480), standing);
  Tick(3000 + 6000);
  Frame("credits_scrolled.png");
  EXPECT_NE(Pixels(190, 140, 560, 480), standing);
  // Nothing is drawn outside the viewport: above it lies the background alone.
  EXPECT_EQ(credits->GetBlock(0)->GetFirstLine(),
            static_cast<int>(credits->ScrollOffset(14000 + 16) / credits->GetFontSize()));
}

TEST_F(ScreenFramesTest, ThePauseMenuOverALevel) {
  Settings().CreateNewUser("Ada");
  auto* level = new TModalWindow;
  level->SetSize(kWidth, kHeight);
  Manager().PushModal(level);
  auto* room = new TImage;
  room->SetTexture(TTexture::Get("images/bg_backyard", 0), 1.0f);
  level->AddChild(room, true);
  Open("assets/scripts/pausemenu.lua");
  ASSERT_NE(Find<TPauseMenu>("pausemenu"), nullptr);
  EXPECT_FALSE(Logged("#####")) << Log();
  Frame("pausemenu.png");
  const TRect resume = Button("resume")->GetScreenRect();
  EXPECT_GT(Marked(resume.left, resume.top, resume.right, resume.bottom), 500);
}

TEST_F(ScreenFramesTest, ThePlayerChoiceAndTheNameEntry) {
  for (const char* name : {"Ada", "Bj\xC3\xB6rn", "Zo\xC3\xAB"}) Settings().CreateNewUser(name);
  Settings().SetCurrentUser(1);
  Open("scripts/chooseplayer.lua");
  ASSERT_NE(Find<TChoosePlayer>("chooseplayer"), nullptr);
  EXPECT_FALSE(Logged("#####")) << Log();
  Frame("chooseplayer.png");
  const TRect checked = Button("button1")->GetScreenRect();
  const TRect idle = Button("button0")->GetScreenRect();
  EXPECT_NE(Shown()(checked.left + 8, checked.top + 8), Shown()(idle.left + 8, idle.top + 8));
  Lua("PushModal('entertest') gDialogTable = { name = 'Zo\xC3\xAB' } "
      "ReadFile('scripts/entername.lua')");
  ASSERT_NE(Find<TEnterName>("enternamewindow"), nullptr);
  Frame("entername.png");
}

// Every text of every menu screen and dialog stands inside its box at the longest a player
// can make it: ten players of twelve wide letters, such a name being typed (kept as a
// picture) and asked about.
// A screen's title stands where the level's own pages put theirs: the one rule for titles
// answers both, on either ribbon.
TEST_F(ScreenFramesTest, ScriptTitlesStandWhereTheRuleForTitlesPutsThem) {
  const struct {
    const char* script;
    const char* title;
    TRibbon ribbon;
    float scale;
  } screens[] = {{"scripts/options.lua", "optionstitle", TRibbon::kLong, 800.0f / 480.0f},
                 {"scripts/privacy.lua", "title", TRibbon::kLong, 1.0f},
                 {"scripts/planning_tutorial.lua", "title", TRibbon::kTall, 1.0f}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.script);
    Lua("gDialogTable = {}");
    Open(screen.script);
    TText* title = Find<TText>(screen.title);
    ASSERT_NE(title, nullptr);
    const TWindow* background = title->GetParent();
    const TDialogTitleBox box = PlaceDialogTitle(screen.ribbon, screen.scale);
    const TRect at = title->GetRect();
    EXPECT_EQ((std::vector<int>{at.left, at.top, at.right, at.bottom}),
              (std::vector<int>{box.x, box.y, box.x + box.width, box.y + box.height}))
        << "in a parent " << background->GetWidth() << " wide";
    Manager().PopModal();
    Manager().DeletePending();
  }
}

TEST_F(ScreenFramesTest, EveryTextStandsInItsBox) {
  const std::string wide(12, 'W');
  for (char last = 'A'; last < 'A' + 10; ++last) {
    Settings().CreateNewUser((wide.substr(0, 11) + last).c_str());
  }
  const struct {
    const char* script;
    const char* dialogTable;  // gDialogTable while the script runs
  } screens[] = {
      {"scripts/options.lua", "{}"},
      {"scripts/chooseplayer.lua", "{}"},
      {"scripts/entername.lua", "{ name = '' }"},
      {"scripts/pausemenu.lua", "{}"},
      {"scripts/yesnodialog.lua",
       "{ title = GetString('chooseplayer.delete.title'), "
       "body = GetString('chooseplayer.delete.confirm', 'WWWWWWWWWWWW') }"},
      {"scripts/yesnodialog.lua",
       "{ title = GetString('pause.quit.title'), body = GetString('pause.quit.confirm') }"},
      {"scripts/privacy.lua", "{}"},
      {"scripts/hiscoreinfo.lua", "{}"},
      {"scripts/planning_tutorial.lua", "{}"},
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.script);
    Lua(std::string("gDialogTable = ") + screen.dialogTable);
    Open(screen.script);
    EXPECT_FALSE(Logged("#####")) << Log();
    if (Find<TEnterName>("enternamewindow")) {
      Type({'W', 'W', 'W', 'W', 'W', 'W', 'W', 'W', 'W', 'W', 'W', 'W'});
      EXPECT_STREQ(Find<TTextEdit>("nameedit")->GetText().c_str(), wide.c_str());
      Frame("entername_typing.png");
    }
    ExpectTextsFit(Manager().GetTopModal());
    Manager().PopModal();
    Manager().DeletePending();
  }
}

}  // namespace
