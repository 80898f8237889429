// The level harness with the game's real pause menu: a player, and the venue map the level
// was started from under it, so that leaving the level shows where it goes.
#pragma once

#include "game/frontend/TPauseMenu.h"
#include "tests/game/level/LevelFixture.h"

class PauseMenuLevelTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Script().RegisterWindowType("PauseMenu", &TPauseMenu::Create);
    TGameSettings::Get()->CreateNewUser("Ada");
    map = new TModalWindow;
    map->SetName("map");
    Manager().PushModal(map);
  }
  // Lets the script take the commands and closes posted so far.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      RunTicks(1);
      Manager().DeletePending();
    }
  }

  TModalWindow* map = nullptr;  // the venue map under the level
};
