// The room of a reception as one line of text, for those who watch the game from outside (the
// walk plays the real program as the level bot decides from these lines). With
// TV_DEBUG_OUTPUT set, a level prints it on standard error every 100 ms of play while it
// serves, closes or shows its end (TGameLevel::Tick). Coordinates are the 800 x 600 frame's;
// a rectangle is "left top right bottom". Records, separated by blanks, each opening with its
// name:
//   room PLAYMS STATE HELD SERVER CHAIR PICKUP MAN WOMAN
//                                         the level: its play time, its state, the guest in
//                                         the player's hand (its number, -1 for none), the
//                                         server chosen (her index among the staff below, -1
//                                         for none), the only seat number the tutorial allows
//                                         (-1: any), the item kinds servers may pick up
//                                         (bit 1 << kind for each) and the lovesick pair
//                                         (the man's and the woman's numbers, -1 for none)
//   guest NUMBER VISIBLE RECT ANIM DESIRE TABLE SEAT WAITING PREFERENCE TYPE MOOD
//                                         each guest in the level's order, named by its
//                                         number (the order in which it joined the level): its
//                                         animation state, its wish, its table's index and
//                                         seat (-1 when standing), whether it waits for a
//                                         seat (in the waiting line, or in the endless
//                                         reception's waiting columns), its seating wish,
//                                         its kind and its mood as its hearts show it (0
//                                         to 2)
//   table COLOUR CHAIRS (OCCUPIED SEATRECT)...  each table, then each chair's seat
//   staff ROLE PENDING RECT WALKSTO ITEM1 ITEM2 QUEUED GUEST...
//                                         each server and the heroine: role (0 server, 1 the
//                                         heroine), tasks not done yet, the guest she walks
//                                         to, what her hands hold (item kinds, 0 nothing) and
//                                         the guests of her queued tasks (numbers, -1: not a
//                                         guest)
//   slot RECT KIND MARKS                  each slot of the serving table: the dish in it
//                                         (item kind, 0 none) and whether a task claims it
//   object TYPE RECT                      each visible room object of the scene, in order
//   prop NAME RECT                        the head table, the cake table and the speaker
//                                         ("head", "cake", "speaker") when the room has them
//   event CODE REACHABLE DYNAMIC RECT     each of the heroine's events, with its balloon
//                                         (an empty rectangle without one)
//   boosts LEFT FULL RECT                 the champagne boosts left, whether the boost meter
//                                         is full, and the meter (empty when it is not shown)
#pragma once

#include <string>

class TGameLevel;

std::string DescribeRoom(TGameLevel& level);
