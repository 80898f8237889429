// What the level bot sees of a reception: the room as the game reports it in one line of text
// (game/level/RoomReport.h), read back into plain values. The headless harness reads the
// report of the level it runs; the walk reads the lines the real program prints.
#pragma once

#include <string>
#include <vector>

#include "tvlib/core/TRect.h"

struct TRoomView {
  struct TGuest {
    int number = 0;  // its name in the report: the order in which it joined the level
    bool visible = false;
    TRect bounds;
    int anim = 0, desire = 0;
    int table = -1, seat = -1;  // -1 while standing
    bool waiting = false;       // in the waiting line
    int preference = 0, type = 0;
    int mood = 2;  // 0 angry to 2 happy
  };
  struct TChair {
    bool occupied = false;
    TRect seat;
  };
  struct TTable {
    int colour = 0;
    std::vector<TChair> chairs;
  };
  // A server or the heroine.
  struct TStaff {
    int role = 0, pending = 0;
    TRect bounds;
    int walksTo = -1;  // the number of the guest of her current task
    int firstItem = 0, secondItem = 0;
    std::vector<int> queued;  // the guests of her queued tasks by number, -1 for other targets
  };
  struct TSlot {
    TRect bounds;
    int kind = 0, marks = 0;
  };
  struct TObject {
    int type = 0;
    TRect bounds;
  };
  struct TProp {
    std::string name;
    TRect bounds;
  };
  struct TEvent {
    int code = 0;
    bool reachable = false, dynamic = false;
    TRect balloon;
  };

  int playTime = 0, state = 0;
  int held = -1;          // the number of the guest in hand
  int server = -1;        // the index of the chosen server in staff
  int allowedChair = -1;  // the only seat number seating may use; -1 any
  int pickUp = 0;         // the item kinds servers may pick up: bit 1 << kind for each
  int moodBoosts = 0;     // the champagne glasses left
  bool boostMeterFull = false;
  TRect boostMeter;                          // empty when the level shows no meter
  int lovesickMan = -1, lovesickWoman = -1;  // the lovesick pair's numbers; -1 for none
  std::vector<TGuest> guests;
  std::vector<TTable> tables;
  std::vector<TStaff> staff;
  std::vector<TSlot> slots;
  std::vector<TObject> objects;
  std::vector<TProp> props;
  std::vector<TEvent> events;

  bool CanPickUp(int kind) const { return (pickUp >> kind) & 1; }
  // The guest of the number; null when it is not in the room.
  const TGuest* Guest(int number) const;
  // The guest on the seat of the table; null for none or a seat outside it.
  const TGuest* GuestAt(int table, int seat) const;
  // The first visible room object of the type; null when there is none.
  const TObject* Object(int type) const;
  // The prop of the name ("head", "cake", "speaker"); null when the room has none.
  const TProp* Prop(const char* name) const;
};

// Reads a line of the game's report; false when it is not one.
bool ParseRoomView(const std::string& line, TRoomView* view);
