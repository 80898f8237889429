// A hiscore service in a private program folder and user folder, with a fake server.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/hiscore/FakeHiscoreServer.h"
#include "tests/support/TempDir.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/TSettings.h"
#include "tvlib/hiscore/THttpRequest.h"
#include "tvlib/hiscore/TSimpleHttp.h"
#include "tvlib/hiscore/TTvHiscores.h"

// The service reads this key from the "encryptionkey" setting, and the fake server is built with
// the same key.
inline constexpr char kHiscoreKey[] = "Hw7pKd2RtXbQ";
inline constexpr char kNoConnectionText[] = "Unable to connect to server. Please try again later.";

// The log, the program folder and both data folders all point into one temporary folder. The file
// index is cleared and the filesystem mounted only after those folders are set. The server starts
// in kStore mode.
class HiscoreServiceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "user");
    std::filesystem::create_directories(dir / "program");
    SetLogDirectory(dir.Path().c_str());
    UseProgramFolder(dir / "program");
    SetDataFolders((dir / "user").c_str(), (dir / "user").c_str());
    ClearFileIndex();
    MountFileSystem();
    settings.SetSetting("encryptionkey", kHiscoreKey);
    ASSERT_TRUE(server.Start());
    server.SetMode(TFakeHiscoreServer::TMode::kStore);
  }
  void TearDown() override {
    // The service goes first, so its HTTP client is destroyed and abandons any request before the
    // wait for workers.
    service.reset();
    EXPECT_TRUE(WaitForHttpWorkers(5000));
  }

  void UseProgramFolder(const std::string& folder) {
    programFolder = folder;
    SetProgramFolder(folder.c_str());
  }
  void WriteProgramFile(const char* name, const std::string& text) {
    WriteWholeFile(programFolder + "/" + name, text);
  }
  // A new service for player "Velka" in the career mode, talking to the fake server.
  TTvHiscores& Make(bool save = true, bool pointAtServer = true) {
    // The old service is destroyed before the server file is rewritten. With pointAtServer false,
    // the program folder keeps whatever file the test wrote there itself.
    service.reset();
    if (pointAtServer) WriteProgramFile("hiscoreserver.txt", server.Url() + "\r\n");
    service = std::make_unique<TTvHiscores>(settings, "festravask", "1.0.0.48", save);
    service->GetHttpClient()->SetTimeouts(1000, 1500);
    service->SetQueryField(TTvHiscores::kFieldPlayer, "Velka");
    service->SetQueryField(TTvHiscores::kFieldMode, "festravask_career");
    return *service;
  }
  // Polls until the request is no longer pending; the result, the error text in `error`.
  int Poll(std::string* error = nullptr, bool* hasScore = nullptr) {
    char buffer[256] = "untouched";
    int result = 1;
    // 1 means pending. The loop gives up after 2000 polls, about 10 seconds of 5 ms sleeps, and
    // then returns 1. Only a result of 2 copies the buffer's text into error; every other result
    // gives the empty string.
    for (int i = 0; i < 2000 && result == 1; ++i) {
      result = service->PollRequest(buffer, sizeof buffer, hasScore);
      if (result == 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (error) *error = result == 2 ? buffer : "";
    return result;
  }
  std::string Log() { return ReadWholeFile(dir / "logfile.txt"); }
  std::string LastTarget() {
    auto requests = server.Requests();
    // When the server has seen no request, this gives the empty string.
    return requests.empty() ? "" : requests.back().target;
  }

  TTempDir dir;
  std::string programFolder;
  TSettings settings;
  TFakeHiscoreServer server{kHiscoreKey};
  std::unique_ptr<TTvHiscores> service;
};
