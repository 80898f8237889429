// A player for tests: it watches a serving level through its public getters and answers what
// it sees with the mouse only (clicks and drags sent through the window manager, as the game
// loop sends them): it seats waiting guests by their wishes, sends the server to fetch and
// deliver what seated guests ask for, carries gifts and song lists to their tables, sends the
// heroine to problems and moves guests that ask for a new seat. Its skill sets how quickly and
// how well it does so.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>

#include "tests/game/level/bot/BotSkill.h"
#include "tvlib/core/TPoint.h"

class TGameLevel;
class TFestraGuest;
class TFestraObject;
class TFestraChair;
class TFestraWaitress;

// The bot's hands: the mouse as the harness sends it.
struct TBotHands {
  std::function<void(int x, int y)> click;
  std::function<void(int fromX, int fromY, int toX, int toY)> drag;
  // A move and a release: what is held is let go there.
  std::function<void(int x, int y)> release;
};

class TLevelBot {
 public:
  TLevelBot(TGameLevel& level, TBotHands hands, TBotSkill skill, uint32_t seed);
  // One look at the room and the actions it calls for; `now` is the level's play time.
  void Decide(int now);

 private:
  using TGuestPtr = std::shared_ptr<TFestraGuest>;

  // Whether the wish has stood long enough for the bot to answer it, and whether the bot
  // chose to answer it at all (decided once per wish).
  bool Ready(const TFestraGuest& guest, int now);
  // Clicks the server so that the next clicks are its orders; false when the click missed.
  bool SelectServer(const std::shared_ptr<TFestraWaitress>& server);
  std::shared_ptr<TFestraWaitress> ChooseFreeServer();
  void PutDownHeldItems(TFestraWaitress& server);
  bool CanServe(const TFestraGuest& guest) const;
  bool Claimed(const TFestraGuest& guest) const;
  // The serving table's slot of an unclaimed dish the desire asks for, or -1.
  int ReadyDish(int desire) const;
  void FixProblems();
  // A guest still in hand (its drop was refused) goes onto another free chair.
  void DropHeldGuest();
  bool SeatWaitingGuest(int now);
  bool MoveRestlessGuest(int now);
  void Serve(int now);
  bool ServeGuest(const TGuestPtr& guest);
  // The free chair the guest would like best (any free chair at random when careless).
  std::shared_ptr<TFestraChair> PickChair(const TFestraGuest& guest, bool byWish);
  int RateChair(const TFestraGuest& guest, const TFestraChair& chair) const;
  std::shared_ptr<TFestraObject> FindObject(int type) const;
  void DragGuestTo(const TFestraGuest& guest, TFestraChair& chair);

  TGameLevel& mLevel;
  TBotHands mHands;
  TBotSkill mSkill;
  std::mt19937 mRandom;
  // Per guest: the wish seen, since when, and whether the bot answers it.
  struct TWish {
    int desire = -100;
    int since = 0;
    bool answered = false;
    bool ignored = false;
  };
  std::map<const TFestraGuest*, TWish> mWishes;
};
