// The options screen: what it shows for a player, the volumes applied to the sound manager at
// once and stored in thousandths, and the messages it takes.
#include <gtest/gtest.h>

#include "tests/game/frontend/MenuScreenFixture.h"
#include "tvlib/ui/TMessage.h"

namespace {

// Each test opens the options layout as a modal dialog over the cream headless screen and checks
// the TOptions it builds.
class OptionsTest : public MenuScreenTest {
 protected:
  // Returns null when the layout built no window named "options", so tests assert on it before
  // use.
  TOptions* OpenOptions() {
    Open("scripts/options.lua");
    return Find<TOptions>("options");
  }
  TSlider* Effects() { return Find<TSlider>("sfxlevelslider"); }
  TSlider* Music() { return Find<TSlider>("musiclevelslider"); }
};

// A new player's defaults are 0.75 for effects and 0.64 for music. The effects value goes to both
// group 1000 and group 0, and the music value to group 1001.
TEST_F(OptionsTest, ANewPlayersOptionsShowTheDefaultsAndApplyThem) {
  Settings().CreateNewUser("Ada");
  ASSERT_NE(OpenOptions(), nullptr);
  // A "#####" mark in the log fails the test, and the whole log is printed with the failure.
  EXPECT_FALSE(Logged("#####")) << Log();
  ASSERT_NE(Effects(), nullptr);
  ASSERT_NE(Music(), nullptr);
  EXPECT_FLOAT_EQ(Effects()->GetValue(), 0.75f);
  EXPECT_FLOAT_EQ(Music()->GetValue(), 0.64f);
  EXPECT_FLOAT_EQ(Sound().GetGroupVolume(1000), 0.75f);
  EXPECT_FLOAT_EQ(Sound().GetGroupVolume(0), 0.75f);
  EXPECT_FLOAT_EQ(Sound().GetGroupVolume(1001), 0.64f);
  EXPECT_FALSE(Button("mutebox")->IsChecked());
  EXPECT_EQ(Button("fullscreen")->IsChecked(), Settings().IsFullScreen());
}

TEST_F(OptionsTest, TheBoxesFollowTheSettings) {
  Settings().CreateNewUser("Ada");
  // The stored levels are thousandths, so 300 reads back as 0.3 on the slider and 0 silences group
  // 1001.
  Prefs().SetInt("soundoff", 1, 0, true);
  Prefs().SetInt("soundlevel", 300, 0, true);
  Prefs().SetInt("musiclevel", 0, 0, true);
  ASSERT_NE(OpenOptions(), nullptr);
  EXPECT_TRUE(Button("mutebox")->IsChecked());
  EXPECT_FLOAT_EQ(Effects()->GetValue(), 0.3f);
  EXPECT_FLOAT_EQ(Sound().GetGroupVolume(1001), 0.0f);
}

// The full-screen box shows the display as it is, whoever changed it (Alt+Enter while the
// options are open, or a switch the display refused).
TEST_F(OptionsTest, TheFullScreenBoxFollowsTheDisplay) {
  Settings().CreateNewUser("Ada");
  ASSERT_NE(OpenOptions(), nullptr);
  ASSERT_FALSE(Settings().IsFullScreen());
  // Each switch goes through the platform, not the box. Ten 16 ms ticks give the screen time to
  // see the new display state.
  for (bool full : {true, false, true}) {
    ASSERT_TRUE(platform->SetFullscreen(full));
    ASSERT_EQ(Settings().IsFullScreen(), full);
    for (int i = 0; i < 10; ++i) Tick(16);
    EXPECT_EQ(Button("fullscreen")->IsChecked(), full);
  }
}

TEST_F(OptionsTest, MovesApplyAtOnceAndSaveVolumesStoresThousandths) {
  Settings().CreateNewUser("Ada");
  ASSERT_NE(OpenOptions(), nullptr);
  // 0.4999 must come back as 499, not 500. Each move reaches the sound manager at once.
  Effects()->SetValue(0.4999f);
  Music()->SetValue(0.2f);
  EXPECT_FLOAT_EQ(Sound().GetGroupVolume(1000), 0.4999f);
  EXPECT_FLOAT_EQ(Sound().GetGroupVolume(0), 0.4999f);
  EXPECT_FLOAT_EQ(Sound().GetGroupVolume(1001), 0.2f);
  // Nothing is stored before SaveVolumes.
  EXPECT_EQ(Prefs().GetInt("soundlevel", -1, 0), 750);
  Lua("SaveVolumes()");
  EXPECT_EQ(Prefs().GetInt("soundlevel", -1, 0), 499);
  EXPECT_EQ(Prefs().GetInt("musiclevel", -1, 0), 200);
}

// A level read back and saved unchanged stays as it was, for every level.
TEST_F(OptionsTest, StoredLevelsSurviveASaveUnchanged) {
  Settings().CreateNewUser("Ada");
  ASSERT_NE(OpenOptions(), nullptr);
  // Every k/1000 from 0 to 1000 must save back as exactly k. The conversion may neither round up,
  // as with 0.4999, nor lose a unit on a float lying a hair below its thousandth.
  for (int level = 0; level <= 1000; ++level) {
    Effects()->SetValue(static_cast<float>(level) / 1000.0f);
    Lua("SaveVolumes()");
    ASSERT_EQ(Prefs().GetInt("soundlevel", -1, 0), level);
  }
}

TEST_F(OptionsTest, OnlyTheSlidersNoticesAreTaken) {
  Settings().CreateNewUser("Ada");
  TOptions* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  struct Case {
    int type;
    const char* name;
    bool taken;
  };
  // Only type 1000 from one of the two named sliders is taken. Other names or types return false.
  const Case cases[] = {
      {1000, "sfxlevelslider", true}, {1000, "musiclevelslider", true},
      {1000, "otherslider", false},   {1000, "mutebox", false},
      {3, "sfxlevelslider", false},   {7, "musiclevelslider", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMessage message(c.type, c.name);
    EXPECT_EQ(options->OnMessage(&message), c.taken);
  }
}

TEST_F(OptionsTest, TheMuteBoxTogglesTheSoundThroughItsScript) {
  Settings().CreateNewUser("Ada");
  ASSERT_NE(OpenOptions(), nullptr);
  WaitForCommands();
  Click(Button("mutebox"));
  EXPECT_TRUE(Button("mutebox")->IsChecked());
  // The mute box stores its state as soon as it is clicked.
  EXPECT_EQ(Prefs().GetInt("soundoff", 0, 0), 1);
  Click(Button("optionsok"));
  Tick(16);
  EXPECT_EQ(Find<TOptions>("options"), nullptr);  // closed
  // The sliders were never moved, so the stored level is still the 750 default after the screen
  // closes.
  EXPECT_EQ(Prefs().GetInt("soundlevel", -1, 0), 750);
}

// The screen's global is the screen's only while it lives.
TEST_F(OptionsTest, SaveVolumesGoesBackToWhatItWasWhenTheScreenGoes) {
  // This earlier global is replaced while the screen is open. Once the screen is popped and
  // deleted, the earlier function runs again, setting gSaved instead of storing a level.
  Lua("function SaveVolumes() gSaved = 'earlier' end");
  Settings().CreateNewUser("Ada");
  ASSERT_NE(OpenOptions(), nullptr);
  Effects()->SetValue(0.3f);
  Lua("SaveVolumes()");
  EXPECT_EQ(Prefs().GetInt("soundlevel", -1, 0), 300);
  Manager().PopModal();
  Manager().DeletePending();
  Lua("SaveVolumes()");
  EXPECT_EQ(Script().GetGlobalString("gSaved"), TString("earlier"));
}

}  // namespace
