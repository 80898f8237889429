// A full level loaded for a benchmark on the headless display at 800 x 600: eight tables of
// eight chairs, the heroine, a server and the room's props, loaded from a level script through
// the level's ten loading steps over the game's packed art, each loading frame's CPU and wall
// time noted (a frame is what the game does between two presents: the script's run that opens
// the level, or a step's tick, then the drawing of the screen with the loading box); then every
// chair taken by a guest and serving going on. Shared by the level's benchmarks and the program
// that measures a process's first load.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/BenchPlatform.h"
#include "bench/support/Interleaved.h"
#include "game/frontend/TPauseMenu.h"
#include "game/level/TGameLevel.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/shell/LevelLaunch.h"
#include "game/shell/PauseActions.h"
#include "tvlib/ui/TModalWindow.h"
#include "tvlib/ui/TScreen.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"

namespace level_rig {

inline constexpr int kTables = 8;
inline constexpr int kChairs = 8;
inline constexpr int kWidth = 800, kHeight = 600;

inline std::string LevelScript() {
  std::string tables;
  for (int i = 0; i < kTables; ++i) {
    tables += "{ tableID = " + std::to_string(i + 1) +
              ", numChairs = 8, x = " + std::to_string(i % 2 == 0 ? 30 : 420) +
              ", y = " + std::to_string(170 + 100 * (i / 2)) +
              ", tableImage = \"images/table/table8\", markImage = \"images/table/mark_red\", "
              "color = \"red\" },\n";
  }
  return "basicSetting = { waitressSpeed1 = 300, velkaSpeed1 = 200 }\n"
         "levelSetting = { map = 1, level = 2, passScore = 50, highScore = 100, blaster = 1,\n"
         "  chair_image = \"images/table/chair\" }\n"
         "gameObject = { availableTables = {\n" +
         tables +
         "} }\n"
         "MakeDialog{ GameWindow{ name = \"GameWindow\", x = 0, y = 0, w = 800, h = 600 } }\n";
}

inline double WallMsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

struct TLevelRig : TBenchPlatform {
  TGameLevel* level = nullptr;
  // What each loading frame (the level's opening, then one tick of the level a frame) took,
  // with its drawing, in CPU and wall milliseconds.
  std::vector<double> loadStepMs, loadStepWallMs;

  // The level of `script` (null: the eight tables of LevelScript()); the script's own run that
  // opens the level (its window built, the loading box shown) is the first step noted.
  explicit TLevelRig(const char* script = nullptr) {
    for (const char* package : {"festravask.tvp", "fonts.tvp"}) {
      std::filesystem::create_symlink(std::string(TV_GAME_DIR) + "/assets/" + package,
                                      std::filesystem::path(dir / "assets") / package);
    }
    std::filesystem::create_directories(dir / "assets/scripts");
    std::ofstream(dir / "assets/scripts/game1.2.lua") << LevelScript();
    Start(true);
    TWindowManager& manager = *data->windowManager;
    auto* screen = new TScreen;
    manager.SetRootWindow(screen);
    screen->SetSize(kWidth, kHeight);
    manager.AttachScript(new TWindowScript());
    manager.GetWindowScript()->RegisterWindowType("GameWindow", &TGameLevel::Create);
    manager.GetWindowScript()->RegisterWindowType("PauseMenu", &TPauseMenu::Create);
    platform->SetSetting(TGameLevel::kSeedSetting, "1");
    auto noted = [&](auto step) {
      const double start = ThreadCpuMicros();
      const auto wallStart = std::chrono::steady_clock::now();
      step();
      BeginFrame();
      manager.DrawAll();
      EndFrame();
      loadStepMs.push_back((ThreadCpuMicros() - start) / 1000);
      loadStepWallMs.push_back(WallMsSince(wallStart));
    };
    noted([&] {
      if (!OpenLevelScript(script ? script : "assets/scripts/game1.2.lua")) std::abort();
    });
    level = dynamic_cast<TGameLevel*>(manager.GetTopModal()->FindChild("GameWindow", -1));
    if (!level) std::abort();
    for (int i = 0; i <= TGameLevel::kLastLoadStep; ++i) noted([&] { Tick(); });
    level->PauseAction(kPausePlanning);
    SeatGuests();
    level->SetGuestsTotal(1000);  // serving goes on
  }
  ~TLevelRig() {
    TWindowManager& manager = *data->windowManager;
    while (manager.GetModalStack().size() > 1) manager.PopModal();
    manager.DeletePending();
    manager.AttachScript(nullptr);
  }
  void Tick() {
    clock.now += TGameLevel::kTickMs;
    level->Tick();
  }
  void SeatGuests() {
    static const char* kMoods[] = {"idle",  "impatient", "eating", "dance",
                                   "happy", "seated",    "upset"};
    int n = 0;
    for (const auto& table : level->GetRoom().GetTables()) {
      for (int seat = 0; seat < table->GetChairCount(); ++seat, ++n) {
        const int type = n % 8;
        const std::string name = (type < 4 ? "female0" : "male0") + std::to_string(type % 4 + 1);
        std::vector<TString> animations;
        for (const char* mood : kMoods)
          animations.emplace_back(
              ("images/character/guests/" + name + "_" + mood + ".xml").c_str());
        auto guest = TFestraGuest::Create(0);
        guest->LoadAnimations(animations, type);
        guest->SetMaxPatience(60000);
        guest->SetPatience(60000);
        level->GetRoom().AddGuest(guest);
        guest->SetSeat(table, seat);
        const TRect chair = table->GetChair(seat)->GetSeatBounds();
        guest->SetPosition(static_cast<float>((chair.left + chair.right) / 2),
                           static_cast<float>(chair.bottom), kStoredAnchor);
        guest->LoopState(kAnimSeated);
      }
    }
  }
};

}  // namespace level_rig
