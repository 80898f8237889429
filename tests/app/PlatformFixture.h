// Test doubles for the platform: a recording display handler and sound
// manager, and a fixture that builds a platform on the headless window backend.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "tests/support/FakeClock.h"
#include "tvlib/app/Portal.h"
#include "tvlib/app/TAppPlatform.h"
#include "tvlib/core/Clock.h"
#include "tvlib/media/TSoundManager.h"
#include "tvlib/platform/headless/THeadlessWindowBackend.h"
#include "tvlib/render/TDisplayHandler.h"

using Calls = std::vector<std::string>;

// Notes Init, Update, SetActive and SetMasterVolume by name and passes all of them except Update
// on to the base class, so the volumes they set are really applied and tests can read them back
// with GetGroupVolume.
class TRecordingSoundManager : public TSoundManager {
 public:
  bool Init() override {
    mCalls.push_back("Init");
    return TSoundManager::Init();
  }
  // Only noted; the base class's update is never run.
  void Update() override { mCalls.push_back("Update"); }
  void SetActive(bool active) override {
    mCalls.push_back(active ? "SetActive(1)" : "SetActive(0)");
    TSoundManager::SetActive(active);
  }
  void SetMasterVolume(float volume) override {
    // std::to_string gives six decimals, so 0.8 becomes "0.800000" and is cut to "0.80", and 1.0
    // to "1.00".
    mCalls.push_back("SetMasterVolume(" + std::to_string(volume).substr(0, 4) + ")");
    TSoundManager::SetMasterVolume(volume);
  }
  // Unlike the display handler's list, this one has no lock; it is read only on the test's own
  // thread.
  std::vector<std::string> mCalls;
};

// Records every call by name; the answers are settable.
class TRecordingDisplayHandler : public TDisplayHandler {
 public:
  // Written only through Note; while the cursor thread runs, read it only through Count.
  std::vector<std::string> mCalls;
  mutable std::mutex mCallsLock;
  bool mDeviceValid = true;
  bool mFullscreen = false;
  // The answer for both Begin2d and BeginDraw; Begin3d always answers true.
  bool mBeginAnswer = true;
  // mCursor is what GetCursorPosition answers and mCursorUpdate what UpdateCursor answers.
  TPoint mCursor{7, 9};
  TPoint mCursorUpdate{-1, -1};
  // When a test points this at a flag, the destructor sets that flag, so the test can check
  // whether the handler has been deleted.
  bool* mDestroyed = nullptr;

  ~TRecordingDisplayHandler() override {
    if (mDestroyed) *mDestroyed = true;
  }
  // The cursor thread notes its polls while the test reads: both take the lock.
  void Note(const std::string& call) {
    std::lock_guard lock(mCallsLock);
    mCalls.push_back(call);
  }
  int Count(const std::string& call) const {
    std::lock_guard lock(mCallsLock);
    int n = 0;
    // Counts exact matches only: "SetFullscreen(1)" is not counted under "SetFullscreen".
    for (const auto& c : mCalls) n += c == call;
    return n;
  }

  bool IntersectTriangle(const float*, const float*, const float*, const float*, const float*,
                         float*, float*) override {
    Note("IntersectTriangle");
    return false;
  }
  void SetTexture(std::shared_ptr<TTexture>) override { Note("SetTexture"); }
  void SetMaterial(const TMaterial&) override { Note("SetMaterial"); }
  void SetLight(int, const TLight*) override { Note("SetLight"); }
  TString GetDeviceDescription() override { return "fake"; }
  bool Begin2d() override {
    Note("Begin2d");
    return mBeginAnswer;
  }
  void End2d() override { Note("End2d"); }
  bool Begin3d() override {
    Note("Begin3d");
    return true;
  }
  void End3d() override { Note("End3d"); }
  // Notes width, height, full screen and embedded, with each bool as 1 or 0; the two unnamed flags
  // go unrecorded.
  bool SetDisplay(int w, int h, bool full, bool, bool, bool embedded) override {
    Note("SetDisplay(" + std::to_string(w) + "," + std::to_string(h) + "," + std::to_string(full) +
         "," + std::to_string(embedded) + ")");
    return true;
  }
  void GetDisplaySize(int*, int*, bool*) override { Note("GetDisplaySize"); }
  // The new state is kept so that IsFullscreen answers it afterwards.
  bool SetFullscreen(bool full) override {
    Note(full ? "SetFullscreen(1)" : "SetFullscreen(0)");
    mFullscreen = full;
    return true;
  }
  bool IsFullscreen() override { return mFullscreen; }
  bool BeginDraw(bool) override {
    Note("BeginDraw");
    return mBeginAnswer;
  }
  void EndDraw(bool) override { Note("EndDraw"); }
  void PresentRect(const int*, const int*) override { Note("PresentRect"); }
  // Notes the rectangle and only the colour's first and fourth components, each with six decimals.
  void FillRect(int l, int t, int r, int b, const float c[4], std::shared_ptr<TTexture>) override {
    Note("FillRect(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
         std::to_string(b) + "," + std::to_string(c[0]) + "," + std::to_string(c[3]) + ")");
  }
  void SetViewport(int, int, int, int) override { Note("SetViewport"); }
  // Every caller gets the same 800 x 600 viewport, whatever was set before.
  void GetViewport(int* l, int* t, int* r, int* b) override {
    Note("GetViewport");
    *l = 0, *t = 0, *r = 800, *b = 600;
  }
  void PushViewport(int, int, int, int) override { Note("PushViewport"); }
  void DrawVertices(int, const TVertexSet&) override { Note("DrawVertices"); }
  void DrawIndexedVertices(int, const TVertexSet&, const uint16_t*, int) override {
    Note("DrawIndexedVertices");
  }
  void PopViewport() override { Note("PopViewport"); }
  bool PushRenderTarget(std::shared_ptr<TTexture>) override {
    Note("PushRenderTarget");
    return true;
  }
  bool PopRenderTarget() override {
    Note("PopRenderTarget");
    return true;
  }
  bool IsRenderingToScreen() override { return true; }
  bool IsDeviceValid() override { return mDeviceValid; }
  bool IsFlipDone() override {
    Note("IsFlipDone");
    return true;
  }
  void NoteDeviceTrouble() override { Note("NoteDeviceTrouble"); }
  void HandleOutOfVideoMemory() override { Note("HandleOutOfVideoMemory"); }
  void OnDisplayChange() override { Note("OnDisplayChange"); }
  void ResetWorkingCount() override { Note("ResetWorkingCount"); }
  void Restore() override { Note("Restore"); }
  void SetShadeMode(int) override { Note("SetShadeMode"); }
  void SetWorldMatrix(const TMat4&) override { Note("SetWorldMatrix"); }
  void SetViewMatrix(const TMat4&) override { Note("SetViewMatrix"); }
  void SetProjectionMatrix(const TMat4&) override { Note("SetProjectionMatrix"); }
  void SetBlendMode(int mode) override { Note("SetBlendMode(" + std::to_string(mode) + ")"); }
  void SetTextureFilter(int mode) override {
    Note("SetTextureFilter(" + std::to_string(mode) + ")");
  }
  void SetTextureAddressMode(int, int) override { Note("SetTextureAddressMode"); }
  void SetZWriteEnable(bool) override { Note("SetZWriteEnable"); }
  void SetZEnable(bool) override { Note("SetZEnable"); }
  void SetViewLookAt(const float*, const float*, const float*) override { Note("SetViewLookAt"); }
  void SetPerspective(float, float, float, float) override { Note("SetPerspective"); }
  void SetOrthographic(float, float) override { Note("SetOrthographic"); }
  void GetWorldMatrix(TMat4* m) override {
    Note("GetWorldMatrix");
    // Only row 3's x is written, and the rest of the caller's matrix is left as it was, so a test
    // can see the value came through the handler.
    m->rows[3].x = 5;
  }
  void GetViewMatrix(TMat4*) override { Note("GetViewMatrix"); }
  void GetProjectionMatrix(TMat4*) override { Note("GetProjectionMatrix"); }
  void SetCullMode(int) override { Note("SetCullMode"); }
  void SetAmbientColor(float, float, float, float) override { Note("SetAmbientColor"); }
  void HideCursor() override { Note("HideCursor"); }
  TPoint UpdateCursor(int x, int y) override {
    Note("UpdateCursor(" + std::to_string(x) + "," + std::to_string(y) + ")");
    return mCursorUpdate;
  }
  void OnWindowMoved() override { Note("OnWindowMoved"); }
  TPoint GetCursorPosition() override { return mCursor; }
  bool HideSystemCursor() override { return false; }
  bool SetCursorTexture(std::shared_ptr<TTexture>, int, int) override {
    Note("SetCursorTexture");
    return true;
  }
  bool RequiresSquareTextures() override { return false; }
  TDxTextureData* CreateTextureData() override { return nullptr; }
  void CalibrateTexelOffset() override { Note("CalibrateTexelOffset"); }
};

// A platform on the headless backend with a fake clock, a recording sound manager and a
// recording display handler.
class PlatformTest : public ::testing::Test {
 protected:
  // Portal state is reset before anything else so that no earlier test's flags leak in; the
  // command line is set before the platform is built, and the main window is created before the
  // sound manager and the display handler are put in place.
  explicit PlatformTest(const char* commandLine = "") {
    ResetPortalState();
    mData.commandLine = commandLine;
    mPlatform = std::make_unique<TAppPlatform>(&mData);
    auto backend = std::make_unique<THeadlessWindowBackend>();
    // The raw pointer is taken before the move, so tests can still reach the backend (Feed,
    // mCapture) once the platform owns it.
    mBackend = backend.get();
    mPlatform->CreateMainWindow(std::move(backend));
    mSound = new TRecordingSoundManager;
    // mData.soundManager takes ownership; mSound remains a view for reading the recorded calls.
    mData.soundManager.reset(mSound);
    mDisplay = new TRecordingDisplayHandler;
    mPlatform->SetDisplayHandler(mDisplay);
  }
  // Reset again so that the next test starts with no portal flags set.
  ~PlatformTest() override { ResetPortalState(); }

  TNativeWindow& Window() { return *mData.window; }
  // The next event of the pump.
  TPlatformEvent Next() {
    TPlatformEvent event;
    mPlatform->GetEvent(&event);
    return event;
  }

  // Declared first, so it is built before the platform and destroyed after it; tests advance it to
  // move TPlatform::GetTime.
  TFakeClock mClock;
  // The platform is given this object's address, so it is declared before mPlatform; members are
  // destroyed in reverse order, so mPlatform goes first.
  TPlatformData mData;
  std::unique_ptr<TAppPlatform> mPlatform;
  THeadlessWindowBackend* mBackend = nullptr;
  TRecordingSoundManager* mSound = nullptr;
  TRecordingDisplayHandler* mDisplay = nullptr;
};
