// A player for tests: it looks at a serving level's room as the game reports it (RoomView.h)
// and answers what it sees with the mouse only: it seats waiting guests by their wishes, sends
// the server to fetch and deliver what seated guests ask for, carries gifts and song lists to
// their tables, sends the heroine to problems and moves guests that ask for a new seat. Its
// skill sets how quickly and how well it does so. Its eyes and hands are the harness's: the
// headless level's report and mouse, or the real program's printed room and X input.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "tests/game/level/bot/BotSkill.h"
#include "tests/game/level/bot/RoomView.h"
#include "tvlib/core/TPoint.h"

// The bot's hands: the mouse as the harness sends it.
struct TBotHands {
  std::function<void(int x, int y)> click;
  std::function<void(int fromX, int fromY, int toX, int toY)> drag;
  // A move and a release: what is held is let go there.
  std::function<void(int x, int y)> release;
};
// The bot's eyes: the room as it is now, after what the hands did. The bot looks when it
// decides and again, after its hands acted, only when it reads the room before its next
// decision: looking changes nothing, and a harness that must wait until the room shows an
// action waits in its hands.
using TBotEyes = std::function<TRoomView()>;

class TLevelBot {
 public:
  TLevelBot(TBotEyes eyes, TBotHands hands, TBotSkill skill, uint32_t seed);
  // One look at the room and the actions it calls for.
  void Decide();

 private:
  using TGuest = TRoomView::TGuest;
  // The hands' actions; the room is looked at again when it is next read.
  void Click(TPoint at);
  void Drag(TPoint from, TPoint to);
  void Release(TPoint at);
  // The room as it stands: the last look, or a new one once the hands have acted since. Every
  // read of the room goes through it.
  const TRoomView& View() const;
  void Look() const;
  // A chair: its table's index and its seat.
  struct TChairRef {
    int table = -1, seat = -1;
    bool Valid() const { return table >= 0; }
  };

  // Whether the wish has stood long enough for the bot to answer it, and whether the bot
  // chose to answer it at all (decided once per wish).
  bool Ready(int guest, int now);
  bool ClickStaff(int index, const std::function<bool()>& chosen = nullptr);
  // Clicks the server so that the next clicks are its orders (or one as free in front of
  // her); the server chosen, -1 when the click missed.
  int SelectServer(int server, const std::vector<int>& free);
  const TRoomView::TStaff* Heroine() const;
  int CountUnhappy(bool seated) const;
  bool UseMoodIdeas();
  TChairRef LovesickChair(int* mover = nullptr) const;
  bool SeatLovesickGuest();
  bool SendMatchmaker(const TRoomView::TStaff& heroine);
  int ChooseFreeServer();
  void PutDownHeldItems(const TRoomView::TStaff& server);
  bool CanServe(const TGuest& guest) const;
  bool Claimed(int guest) const;
  // The serving table's slot of an unclaimed dish the desire asks for, or -1.
  int ReadyDish(int desire) const;
  bool FixProblems();
  // A guest still in hand (its drop was refused) goes onto another free chair.
  void DropHeldGuest();
  bool SeatWaitingGuest(int now);
  bool MoveRestlessGuest(int now);
  void Serve(int now);
  // The wish to answer next, the one that has waited longest among those the bot can answer
  // (as its skill ranks them); -1 for none.
  int NextWish(int now);
  void ServeGuest(int guest);
  // The free chair the guest would like best (any free chair at random when careless); the
  // matchmaker keeps the chair beside one of the lovesick pair for the other, unless told not to.
  TChairRef PickChair(const TGuest& guest, bool byWish, bool keepLovesickChair = true);
  int RateChair(const TGuest& guest, TChairRef chair) const;
  int Walk(TChairRef chair) const;
  void DragGuestTo(const TGuest& guest, TChairRef chair);
  TPoint SeatCentre(TChairRef chair) const;

  TBotEyes mEyes;
  TBotHands mHands;
  TBotSkill mSkill;
  std::mt19937 mRandom;
  // The last look, and whether the hands acted since (View looks again when they did).
  mutable TRoomView mView;
  mutable bool mActed = false;
  // Per guest: the wish seen, since when, and whether the bot answers it.
  struct TWish {
    int desire = -100;
    int since = 0;
    int reactMs = 0;  // how long it stands before the bot answers it
    bool answered = false;
    bool ignored = false;
  };
  std::map<int, TWish> mWishes;
  int mLastKind = 0;  // the delivery kind of the last order given
  // Per server (by index): the guest she last offered what she held, and the wish it had. Back
  // with it still in hand, she does not offer it to that guest again: it refused.
  struct TOffer {
    int guest = -1, desire = 0;
    bool operator==(const TOffer&) const = default;
  };
  std::map<int, TOffer> mOffered;
};
