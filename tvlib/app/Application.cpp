// Start-up, the run of the game's main function, and shutdown; the platform's setup.
#include "tvlib/app/Application.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "tvlib/app/Portal.h"
#include "tvlib/app/TAppPlatform.h"
#include "tvlib/core/Clock.h"
#include "tvlib/core/CommandLine.h"
#include "tvlib/core/ComputerId.h"
#include "tvlib/core/DataFolders.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/TRandom.h"
#include "tvlib/core/TStringTable.h"
#include "tvlib/core/TVersion.h"
#include "tvlib/platform/process/Harness.h"
#include "tvlib/platform/process/ProgramPath.h"
#include "tvlib/platform/process/Termination.h"
#include "tvlib/platform/window/WindowMessages.h"
#include "tvlib/platform/x11/HostMessage.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

TString ProgramFolderOf(const TString& programPath) {
  std::string path = programPath.c_str();
  size_t slash = path.rfind('/');
  return slash != std::string::npos ? TString(path.substr(0, slash + 1).c_str()) : TString("./");
}

TString CurrentFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? GetFullPath(buffer) : TString();
}

TString WithoutTrailingSlash(const TString& folder) {
  int length = folder.Length();
  return length > 1 && folder.GetAt(length - 1) == '/' ? folder.Substr(0, length - 1) : folder;
}

// The block's paths, the working directory and the single-instance claim. False when
// another instance runs (it has been asked to raise its window).
bool BuildPlatformData(TPlatformData* data, const char* commandLine, bool allowSeveral) {
  data->commandLine = commandLine;
  data->programPath = GetProgramPath();
  data->programFolder = ProgramFolderOf(data->programPath);
  data->startupFolder = CurrentFolder();
  // Relative names (settings, "final.txt", the assets) are read beside the program.
  if (chdir(data->programFolder.c_str()) != 0) {
    DebugLog("BuildPlatformData: cannot enter the program folder %s", data->programFolder.c_str());
  }
  if (!allowSeveral) {
    TString instanceName = MakeInstanceName(data->programPath);
    if (data->singleInstance.Claim(instanceName) == TSingleInstance::TClaim::kAlreadyRunning) {
      return false;
    }
  }
  data->assetsFolder = data->programFolder + "assets/";
  return true;
}

// Reads the host's window id and asks the display whether it names a window: why it names
// no host window, or null when it does.
const char* ReadHostWindow(const TString& commandLine, uint64_t* id) {
  if (const char* problem = ParseHostWindowId(commandLine, id)) return problem;
  if (!IsHostWindowOnDisplay(*id)) return "no such window on the display";
  return nullptr;
}

}  // namespace

void TAppPlatform::Setup() {
  mData->userFolder = mData->programFolder;
  mData->commonFolder = mData->programFolder;
  mData->versionText =
      TString::Format("%d.%d.%d.%d", kVersion[0], kVersion[1], kVersion[2], kVersion[3]);
  // Embedded without a portal host, the game keeps its files beside the program.
  if (!mData->embedded || ReadEngineSwitches(mData->commandLine).pq) {
    MakeAppDataFolder(false, &mData->userFolder, kProductName);
    if (!MakeAppDataFolder(true, &mData->commonFolder, kProductName)) {
      mData->commonFolder = mData->userFolder;
    }
  }
  SetSetting("buildtag", kInternalName);
  mData->userFolder = WithoutTrailingSlash(mData->userFolder);
  mData->commonFolder = WithoutTrailingSlash(mData->commonFolder);
  if (!mData->embedded) SetLogDirectory(mData->userFolder.c_str());
  mData->windowManager->AttachScript(new TWindowScript());
  SetProgramFolder(mData->programFolder);
  SetDataFolders(mData->userFolder, mData->commonFolder);
  MountFileSystem();
  if (mData->stringTable->Load("strings.xml")) mData->windowManager->SetLocalizeLabels(true);
  DebugLog("%s, version %s.", kProductName, mData->versionText.c_str());
  StartCursorThread();
  SetSetting("computerid", GetComputerId());
}

int RunApplication(const char* commandLine, TGameMain gameMain, bool allowSeveral) {
  TString programFolder = ProgramFolderOf(GetProgramPath());
  uintptr_t harnessWindow = LoadTestHarness(programFolder, &commandLine);
  TString line = commandLine;
  const TEngineSwitches switches = ReadEngineSwitches(line);
  if (switches.hostWindow || switches.screensaver || switches.multiple) allowSeveral = true;
  TvSrand((ClockMilliseconds() * 8627u) % 104729u);

  CatchTerminationSignals();
  auto data = std::make_unique<TPlatformData>();
  if (!BuildPlatformData(data.get(), commandLine, allowSeveral)) return 0;
  if (switches.screensaver) data->screensaver = true;
  if (switches.hostWindow) {
    data->embedded = true;
    if (const char* problem = ReadHostWindow(line, &data->hostWindow)) {
      std::fprintf(stderr, "%s: bad -wnd= value: %s\n", kProductName, problem);
      return kExitStartupFailed;
    }
  }
  if (switches.msn) SetPortalMode();
  if (switches.harnessTest) data->harnessTest = true;

  auto platform = std::make_unique<TAppPlatform>(data.get());
  platform->Setup();
  platform->CreateMainWindow(nullptr);
  if (!data->window) {
    platform->Shutdown();
    return kExitStartupFailed;
  }
  if (data->harnessTest) data->embedded = true;  // its window is its own host
  platform->StartSound();
  platform->CreateDisplayHandler();
  // The harness layout's host is the window itself; its id is read only now that the
  // renderer exists, since making the renderer can recreate the window.
  if (data->harnessTest) data->hostWindow = data->window->GetBackend().GetWindowId();
  // A window inside a host is visible from its creation; its X window may only move into
  // the host once the display handler has made the renderer, which can recreate it.
  if (data->hostWindow != 0) data->window->GetBackend().ShowWindow(true);

  platform->SetSetting("installkey", data->programFolder);
  platform->SetSetting("startupdir", data->startupFolder);
  if (switches.cheat) data->settings.SetCheatCode(line);
  data->settings.LoadSettingsDocument("settings.xml");
  data->settings.ParseOptions(line);
  if (switches.pq) SetPortalMode();

  // Start-up is over: from here a termination signal waits for the event pump.
  DeferTerminationSignals();
  const int status = gameMain(platform.get(), commandLine);

  if (harnessWindow != 0) PostHostMessageOnDisplay(harnessWindow, {kHostQuit, 0, 0});
  platform->Shutdown();
  return status;
}
