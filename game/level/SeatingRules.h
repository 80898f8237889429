// How a seating is rated, kept free of sprites: a guest's score for its new chair from its
// preference and its neighbours' types (or its table's colour), whether it is penalised,
// whether it settles now or waits for a neighbour, whether a waiting neighbour settles, and
// whether a guest that asked to be reseated is pleased. Preferences are the seating targets
// of RoomRules.h: -1 none, a guest type, type + 20 (not beside one), a table colour + 100, or
// + 150 (not at one). A neighbour's type is -1 when its chair is empty.
#pragma once

inline constexpr int kNoNeighbour = -1;

// Not beside a guest type (20 to 99).
bool IsDisliker(int preference);
// The new seat's score: for a guest-type preference the sum of the two neighbours' ratings
// (CheckSeatingTarget, 0 for an empty chair); for a table preference 1 when the table's
// colour is the wished one (or, for 150 and up, any other), else 0.
int SeatScore(int preference, int tableColour, int leftType, int rightType);
// The guest loses a third of its patience: nothing good beside it and no free chair left to
// hope for (or a table preference), or a disliker next to what it dislikes.
bool SeatPenalised(int score, int freeNeighbours, int preference);
// The guest's seating is decided now rather than when a neighbour comes.
bool SettlesNow(int score, int neighbours, int freeNeighbours, int preference);
// A neighbour waiting for company settles once the new guest is seated beside it: `view` is
// its rating of the new guest.
bool NeighbourSettles(int view, int neighbourPreference, int freeBesideNeighbour);
// A guest that asked for a new seat likes it: no preference, a liked type beside it, no
// disliked type beside it, or its table colour (`tableColour` -1 when not at a table).
bool ReseatPleased(int preference, int leftType, int rightType, int tableColour);
