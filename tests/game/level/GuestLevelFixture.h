// The level harness with a level serving: the guests' level script (two tables, five guests)
// loaded, its introduction passed and serving started, with helpers to find a chair's centre
// and to serve with the guests arrived in the waiting line.
#pragma once

#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TScoreTable.h"
#include "tests/game/level/LevelFixture.h"

class GuestLevelTest : public LevelTest {
 protected:
  // The level (the guests' level unless another fixture is named) in state 2, its note
  // closed; the guests have not come yet.
  TGameLevel* Serve(const std::string& fixture = "level_guests.lua") {
    PutFixture(fixture, kScript);
    return ServeScript();
  }
  // Serve() with every guest but the slow first entry standing in the waiting line.
  TGameLevel* ServeGuestsWaiting() {
    TGameLevel* level = Serve();
    if (level) RunTicks(5);
    return level;
  }
  // ServeGuestsWaiting() with the first `from` of the guests' level written as `to`.
  TGameLevel* ServeEditedGuestsWaiting(const std::string& from, const std::string& to) {
    PutEditedFixture("level_guests.lua", kScript, from, to);
    TGameLevel* level = ServeScript();
    if (level) RunTicks(5);
    return level;
  }
  TPoint ChairCentre(TGameLevel* level, int table, int seat) {
    const TRect r = level->GetRoom().GetTables()[table]->GetChair(seat)->GetSeatBounds();
    return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The guest of the type among the level's guests.
  std::shared_ptr<TFestraGuest> GuestOfType(TGameLevel* level, int type) {
    for (const auto& guest : level->GetRoom().GetGuests()) {
      if (guest->GetGuestType() == type) return guest;
    }
    return nullptr;
  }
  int Score(TGameLevel* level) { return level->GetRoom().GetProps().headTable->GetCoupleScore(); }

 private:
  static constexpr const char* kScript = "scripts/game3.3.lua";
  TGameLevel* ServeScript() {
    TGameLevel* level = ServeStarted(StartLevel(kScript));
    if (level) level->HideTalkBubble();  // the level's note, which the first press would close
    return level;
  }
};
