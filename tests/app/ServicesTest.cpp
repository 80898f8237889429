// The platform's services: GUIDs, colours, addresses, the clipboard, sound, the cursor thread.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cmath>

#include <chrono>
#include <regex>
#include <set>
#include <thread>

#include "tests/app/PlatformFixture.h"
#include "tests/support/TempDir.h"
#include "tvlib/core/Guid.h"
#include "tvlib/core/TAsset.h"
#include "tvlib/core/TColor32.h"

namespace {

// Twenty GUIDs are made; each must be 32 lower-case hex digits with no dashes or braces, and a set
// size of 20 shows that no two repeat.
TEST(Guid, IsThirtyTwoLowerCaseHexDigitsAndFresh) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    std::string text = MakeGuidString().c_str();
    EXPECT_TRUE(std::regex_match(text, std::regex("[0-9a-f]{32}"))) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 20u);
}

TEST(Color32, PacksAlphaRedGreenBlue) {
  // The bytes go in as red, green, blue, alpha, and the packed value puts alpha in the top byte:
  // 0x44, then 0x11, 0x22, 0x33.
  TColor32 c(uint8_t{0x11}, uint8_t{0x22}, uint8_t{0x33}, uint8_t{0x44});
  EXPECT_EQ(c.GetValue(), 0x44112233u);
  c.SetGreen(0xAB);
  EXPECT_EQ(c.GetValue(), 0x4411AB33u);
  // Each channel is scaled by 255 and truncated: 0.5 gives 127.5, so 0x7F, and 0.999 gives 254.7,
  // so 0xFE.
  EXPECT_EQ(TColor32(1.0f, 0.5f, 0.0f, 0.999f).GetValue(), 0xFEFF7F00u);  // truncated
  EXPECT_EQ(TColor32().GetValue(), 0u);
  // Out-of-range floats are clamped: NaN and -1.0 become 0x00, and 2.0 becomes 0xFF.
  EXPECT_EQ(TColor32(std::nanf(""), 2.0f, -1.0f, 1.0f).GetValue(), 0xFF00FF00u);
  EXPECT_EQ(TColor32(0x80FF0000u).GetRed(), 0xFF);
}

// The PlatformTest base supplies the platform, its data, and the recording backend, display and
// sound objects that these tests inspect.
class ServicesTest : public PlatformTest {};

TEST_F(ServicesTest, OpenUrlStartsTheHostProgramWithoutAShell) {
  TTempDir dir;
  std::string script = dir / "host.sh";
  std::string out = dir / "args";
  // The script writes its arguments, each followed by '|', to a temporary file and then renames
  // it, so the polling loop never reads a half-written file.
  WriteWholeFile(script, "#!/bin/sh\nprintf '%s|' \"$@\" > " + out + ".tmp && mv " + out + ".tmp " +
                             out + "\n");
  chmod(script.c_str(), 0755);
  mData.embedded = true;
  // Being embedded with -host= makes OpenUrl start that program; the trailing -x shows that the
  // host path ends at the next space.
  mData.commandLine = ("game -wnd=1 -host=" + script + " -x").c_str();
  // The shell metacharacters in this address reach the script unchanged only if no shell reads
  // them.
  const char* address = "http://x.test/?a=1&b=$(touch pwned);`id`";
  EXPECT_GT(mPlatform->OpenUrl(address), 32);
  // The program starts asynchronously, so the test polls for up to 500 times 10 ms for the output
  // file.
  for (int i = 0; i < 500 && ReadWholeFile(out).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(ReadWholeFile(out), std::string(address) + "|");  // one argument, untouched
}

TEST_F(ServicesTest, OpenUrlReportsAProgramThatCannotStart) {
  mData.embedded = true;
  mData.commandLine = "game -host=/nonexistent/browser";
  // A program that cannot start gives 32 or less, the opposite of the success check above.
  EXPECT_LE(mPlatform->OpenUrl("http://x.test/"), 32);
}

TEST_F(ServicesTest, ClipboardTextGoesThroughTheWindowBackend) {
  EXPECT_EQ(mPlatform->GetClipboardText(), TString(""));
  EXPECT_TRUE(mPlatform->SetClipboardText("Grüße"));
  EXPECT_EQ(mPlatform->GetClipboardText(), TString("Grüße"));
  // When the backend's clipboard fails, Set reports false and Get falls back to an empty string.
  mBackend->mClipboardWorks = false;
  EXPECT_FALSE(mPlatform->SetClipboardText("x"));
  EXPECT_EQ(mPlatform->GetClipboardText(), TString(""));
}

TEST_F(ServicesTest, DisplayCallsAreForwardedToTheHandler) {
  TMat4 m;
  int l, t, r, b;
  mPlatform->SetTexture(0, nullptr);
  mPlatform->FillRect(10, 20, 30, 40, TColor32(0xFF0000FFu), nullptr);
  mPlatform->GetViewport(&l, &t, &r, &b);
  mPlatform->PushViewport(1, 2, 3, 4);
  mPlatform->PopViewport();
  EXPECT_TRUE(mPlatform->SetRenderTarget(nullptr));
  EXPECT_TRUE(mPlatform->PopRenderTarget());
  EXPECT_TRUE(mPlatform->IsFlipDone());
  mPlatform->HandleOutOfVideoMemory();
  mPlatform->SetBlendMode(2);
  mPlatform->SetTextureFilter(1);
  mPlatform->SetWorldMatrix(m);
  mPlatform->SetViewMatrix(m);
  mPlatform->SetProjectionMatrix(m);
  mPlatform->GetWorldMatrix(&m);
  mPlatform->GetViewMatrix(&m);
  mPlatform->GetProjectionMatrix(&m);
  mData.Restore();
  // FillRect's width and height reach the handler as edges: 10+30=40 and 20+40=60. SetRenderTarget
  // is recorded as PushRenderTarget.
  EXPECT_EQ(mDisplay->mCalls,
            Calls({"SetTexture", "FillRect(10,20,40,60,0.000000,1.000000)", "GetViewport",
                   "PushViewport", "PopViewport", "PushRenderTarget", "PopRenderTarget",
                   "IsFlipDone", "HandleOutOfVideoMemory", "SetBlendMode(2)", "SetTextureFilter(1)",
                   "SetWorldMatrix", "SetViewMatrix", "SetProjectionMatrix", "GetWorldMatrix",
                   "GetViewMatrix", "GetProjectionMatrix", "Restore"}));
  // The values read back come from the recording handler, not from the matrix that was passed in.
  EXPECT_EQ(m.rows[3].x, 5.0f);
  EXPECT_EQ(r, 800);
}

TEST_F(ServicesTest, StartSoundInitialisesTheExistingManager) {
  EXPECT_TRUE(mPlatform->StartSound());
  // StartSound reuses the manager already installed and calls Init on it once.
  EXPECT_EQ(mPlatform->GetSoundManager(), mSound);
  EXPECT_EQ(mSound->mCalls, Calls({"Init"}));
}

TEST_F(ServicesTest, CursorThreadPollsAndSurvivesHandlerSwaps) {
  mDisplay->mCursorUpdate = {3, 4};  // a cursor is shown: the fast poll
  mPlatform->StartCursorThread();
  for (int i = 0; i < 20; ++i) {
    bool destroyed = false;
    auto* next = new TRecordingDisplayHandler;
    next->mCursorUpdate = {3, 4};
    next->mDestroyed = &destroyed;
    mPlatform->SetDisplayHandler(next);  // the old one is deleted under the cursor lock
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    mPlatform->SetDisplayHandler(new TRecordingDisplayHandler);
    // The replaced handler must already be destroyed when SetDisplayHandler returns, even while
    // the cursor thread is polling.
    EXPECT_TRUE(destroyed);
  }
  auto* last = new TRecordingDisplayHandler;
  last->mCursorUpdate = {3, 4};
  mPlatform->SetDisplayHandler(last);
  // Wait for two polls of the new handler, however busy the machine is.
  for (int waited = 0; last->Count("UpdateCursor(-1,-1)") < 2 && waited < 5000; waited += 5)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(last->Count("UpdateCursor(-1,-1)"), 2);
  mPlatform->StopCursorThread();
  mPlatform->StopCursorThread();  // stopping twice is harmless
}

TEST_F(ServicesTest, SettingsAreTheSettingsMapsOwn) {
  EXPECT_FALSE(mPlatform->IsSettingSet("metrics"));
  EXPECT_EQ(mPlatform->GetSetting("metrics"), TString(""));
  mPlatform->SetSetting("metrics", "2");
  EXPECT_TRUE(mPlatform->IsSettingSet("metrics"));
  // GetSettingRef returns a reference into the settings map, so assigning through it changes the
  // stored value.
  mPlatform->GetSettingRef("game") = "festra";
  EXPECT_EQ(mData.settings.GetSetting("game"), TString("festra"));
}

TEST_F(ServicesTest, DeviceDataOfEveryAssetIsReleasedAndRestored) {
  struct TCountingAsset : TAsset {
    int released = 0, restored = 0;
    void Release() override { ++released; }
    void Restore() override { ++restored; }
  };
  auto asset = std::make_shared<TCountingAsset>();
  GetAssetManager()->Insert("tex", asset);
  // Release goes through the platform data and Restore through the platform, and each must reach
  // the inserted asset exactly once.
  mData.ReleaseAssets();
  mPlatform->RestoreAssets();
  EXPECT_EQ(asset->released, 1);
  EXPECT_EQ(asset->restored, 1);
  EXPECT_NE(mPlatform->GetStringTable(), nullptr);
}

}  // namespace
