// Where a lesson's text box (or the greeting of a lesson level) stands in the room: never over
// what it must leave in sight (what the step names: the things its arrows point at, the guests
// they and its request stand for; the heroine's talk bubble while she speaks), and, of the
// places that leave those so, the one that hides least of the rest of the room (its guests and
// their tables first, then what the player clicks or reads most, then the other props), nearest
// the place asked for. The box stays wholly on the screen. UI thread only.
#pragma once

#include <vector>

#include "tvlib/core/TPoint.h"
#include "tvlib/core/TRect.h"

class TFestraGuest;
class TFestraTable;
class TReceptionRoom;

// A part of the room the box had better leave in sight, and how much a pixel of it hidden
// weighs against a pixel of another.
struct TSightWeight {
  TRect rect;
  int weight = 1;
};

// What the parts of the room weigh: the guests and where they wait and sit (the waiting line,
// the guests' tables with their chairs) and the serving table their dishes come from; what the
// player clicks or reads next (the servers and the heroine, the couple's table, the score);
// the other props.
inline constexpr int kGuestSightWeight = 4;
inline constexpr int kStationSightWeight = 2;
inline constexpr int kPropSightWeight = 1;

// A guest as the player sees it: its figure and the bubble over it.
TRect GuestInSight(TFestraGuest& guest);
// A guests' table with its chairs.
TRect TableInSight(TFestraTable& table);
// The waiting line's places on the screen, each a guest's width and, with the bubble over her,
// height.
TRect WaitingLineInSight();
// What the room shows, weighed: its guests in sight, the waiting line's places on the screen,
// its tables with their chairs, its servers and the heroine, and its props.
std::vector<TSightWeight> RoomInSight(const TReceptionRoom& room);

// The top-left corner for a box of `size` (its width and height) on the screen: `asked` when
// that hides none of `kept` and no other place hides less of `room`; where every place hides
// some of `kept`, the one that hides least of it.
TPoint ChooseLessonBoxPlace(TPoint asked, TPoint size, const std::vector<TRect>& kept,
                            const std::vector<TSightWeight>& room);
