// The level's owners on their own, without a level: the reception room (TReceptionRoom) over a
// level that records what its objects tell it (tests/game/room/RecordingLevel.h), the player's
// hand (TSeatingHand) and the boost meter (TBoostMeter), on the game's packed art on the
// headless display (GameScreenFixture.h). BuildRoom runs the room's building steps in the
// loading steps' order with a small script's table list; RoomFrame draws the room alone and
// writes it beside the test's output, for looking at.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelSettings.h"
#include "game/level/LevelTables.h"
#include "game/level/TBoostMeter.h"
#include "game/level/TReceptionRoom.h"
#include "game/level/TSeatingHand.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomAnchors.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "tests/game/room/RecordingLevel.h"
#include "tests/support/GameScreenFixture.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TRandom.h"
#include "tvlib/core/TTaskList.h"
#include "tvlib/media/TDrawSpec.h"
#include "tvlib/script/TLuaTable.h"

class ReceptionRoomTest : public GameScreenTest {
 protected:
  // Where the loading steps put the room's root: the screen's middle is the room's origin.
  static constexpr TPoint kRoomTopLeft{-400, -300};

  void SetUp() override {
    GameScreenTest::SetUp();
    TvSrand(1);
  }
  void TearDown() override {
    // The sprites run their animations on the platform's task list: they go while it is there.
    if (view) view->room = nullptr;
    if (room) room->Clear();
    room.reset();
    hand.reset();
    GameScreenTest::TearDown();
  }

  // The room as a level builds it: two tables of four from a script's table list, the
  // champagne table with two mood boosts, the wine table, the band or the disc jockey, and
  // the boost meter.
  void BuildRoom(bool band = false) {
    room->Create(kRoomTopLeft);
    room->PlaceHeartBursts();
    room->PlaceCakeTable(9999000, 0);
    room->PlacePanels(1, 2, TLevelSettings());
    room->PlaceStations(0, true);
    Script().DoLuaString(R"(
      roomTables = {
        { tableID = 1, numChairs = 4, x = 300, y = 300, tableImage = "images/table/table4",
          markImage = "images/table/mark_red", color = "Red" },
        { tableID = 2, numChairs = 4, x = 500, y = 420, tableImage = "images/table/table4",
          markImage = "images/table/mark_blue", color = "Blue" },
      })");
    room->LoadTables(GlobalTable(&Script(), "roomTables").get(), "images/table/chair");
    room->PlacePlanner(200.0f, 6);
    room->PlaceChampagneTable(2);
    room->PlaceMusicCorner(band, 4, true);
  }

  // A standing guest of the first type with the game's looks, its feet at the room point.
  std::shared_ptr<TFestraGuest> GuestAt(int x, int y) {
    auto guest = TFestraGuest::Create(kGuestLayer);
    std::vector<TString> looks;
    for (const char* mood : {"idle", "impatient", "eating", "dance", "happy", "seated", "upset"})
      looks.push_back(TString::Format("assets/images/character/guests/female01_%s.xml", mood));
    guest->LoadAnimations(looks, 0);
    guest->LoopState(kAnimIdle);
    room->AddGuest(guest);
    guest->PlaceAt(x, y, kAnchorBottomCentre);
    return guest;
  }

  // Moves the clock on by `ms` in steps of 20 ms, each running the sprites' animations.
  void Advance(int ms) {
    for (int t = 0; t < ms; t += 20) {
      clock.now += 20;
      platform->GetTaskList()->Run(kTimerPhase);
    }
  }

  // Draws the room alone over the cream screen and writes the frame as `name`.
  void RoomFrame(const std::string& name) {
    if (!view) {
      FillScreenCream();
      view = new TRoomView;  // the screen's child from here on
      view->room = room.get();
      view->SetSize(kWidth, kHeight);
      screen->AddChild(view, true);
    }
    Manager().RequestFullRedraw();
    Manager().DrawAll();
    ASSERT_TRUE(WriteFramePng(name, kWidth, kHeight, Shown())) << name;
  }

  TRecordingLevel level;
  std::unique_ptr<TReceptionRoom> room = std::make_unique<TReceptionRoom>(level);
  std::unique_ptr<TSeatingHand> hand = std::make_unique<TSeatingHand>();
  TBoostMeter meter;

 private:
  // The window the room is drawn in, its origin at the screen's middle as the level's.
  struct TRoomView : TWindow {
    void Draw() override {
      if (!room) return;
      TPlatform::GetInstance()->Begin2d();
      room->GetSceneRoot()->Draw(TDrawSpec(TVec2(400.0f, 300.0f)), -1);
      TPlatform::GetInstance()->End2d();
    }
    TReceptionRoom* room = nullptr;
  };
  TRoomView* view = nullptr;
};
