// The level harness with a story level served: the basic level script loaded and past its
// introduction (the planning choice closed without a pick), guests of the level's looks
// seated at its table or standing, effect files whose sizes tell them apart, and a string
// table of the test's own.
#pragma once

#include <string>
#include <vector>

#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraText.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TScoreTable.h"
#include "game/room/TStatusWidget.h"
#include "tests/game/level/LevelFixture.h"

class ServingTest : public LevelTest {
 protected:
  // The basic level, loaded, with its introduction answered: the level serves.
  TGameLevel* Serve(const std::string& fixture = "level_basic.lua") {
    PutFixture(fixture, "scripts/game1.2.lua");
    return ServeStarted(StartLevel("scripts/game1.2.lua"));
  }
  // The basic level as an endless reception, serving.
  TGameLevel* ServeEndless() {
    TGameLevel* level = StartEdited("level_basic.lua", "scripts/arcade1.lua", "map = 1, level = 2,",
                                    "map = 1, level = 2, mode = \"endless\",");
    if (level) RunTicks(TGameLevel::kLastLoadStep + 2);
    return level;
  }
  // A guest of the type with the level's looks, in the room; seated at the level's first
  // table when `seat` is 0 or more.
  std::shared_ptr<TFestraGuest> Guest(TGameLevel& level, int type, int seat) {
    auto guest = TFestraGuest::Create(600);
    std::vector<TString> names;
    for (int c = 0; c < 8; ++c) names.push_back(level.GetRoom().GetLooks().images[type][c]);
    guest->LoadAnimations(names, type);
    level.GetRoom().AddGuest(guest);
    guest->PlaceAt(200 + 60 * static_cast<int>(level.GetRoom().GetGuests().size()), 250,
                   kStoredAnchor);
    if (seat >= 0) guest->SetSeat(level.GetRoom().GetTables().front(), seat);
    return guest;
  }
  // An effect file of `count` short sprite effects, so that a level's effect count tells
  // which file started.
  void PutEffect(const std::string& name, int count) {
    std::string text = "sfx_list = {";
    for (int i = 0; i < count; ++i)
      text += " { type = \"sprite\", texture_name = \"fx/heart\", duration = 5 },";
    PutAsset("fx/" + name + ".lua", text + " }");
  }
  // Replaces the string table with the rows given (label, text).
  void UseStrings(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string workbook = "<Workbook><Table>";
    for (const auto& [label, text] : rows) {
      workbook += "<Row><Cell><Data ss:Type=\"String\">" + label +
                  "</Data></Cell><Cell><Data ss:Type=\"String\">" + text + "</Data></Cell></Row>";
    }
    workbook += "</Table></Workbook>";
    platform->GetStringTable()->LoadBuffer(workbook.data(), workbook.size());
  }
  static int Score(TGameLevel& level) {
    return level.GetRoom().GetProps().headTable->GetCoupleScore();
  }
  static int Shown(TGameLevel& level) {
    return level.GetRoom().GetProps().statusWidget->GetScore();
  }
  // The text of the newest floating pop-up of the level's queue.
  static std::string LastPopupText(TGameLevel& level) {
    const auto& waiting = level.GetPopups().GetWaiting();
    if (waiting.empty() || !waiting.back()->GetTextChild()) return {};
    return waiting.back()->GetTextChild()->GetText().c_str();
  }
};
