// The reception soak: every story reception and every endless one played headless by the three
// level bots over many fresh evenings (seeds that neither set the goals nor judge them), looking
// for what a quartile would hide: an evening that does not end (won or lost) within the bot
// test's cap, and a guest the room waits on that stays frozen in one state for over a minute
// (its wish, its special state, its pose, its seat and its step timer unchanged, its patience
// no longer draining). Each such evening is printed with its reception, bot and seed, to
// replay. Not one
// of the tests: `./build.sh soak receptions` runs it in shards, one a core.
//   reception_soak [--gtest_filter=*story5_4*]
// TV_SOAK_EVENINGS sets the evenings each bot plays each reception (34: a little over 100 a
// reception), TV_SOAK_FIRST the first evening's index (0), so that another run plays other
// evenings; TV_SOAK_BOT=<name> plays one bot alone, any that BotNamed knows (the relaxed ones
// too, e.g. "relaxed8000"). A replay: TV_SOAK_SEED=<seed> plays that evening alone and prints
// how it went; TV_SOAK_TRACE=<guest number> also prints each change of that guest. An endless
// reception ends only when it is lost: one still going at the cap with no frozen guest has not
// stopped, and is not counted against it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/room/TFestraGuest.h"
#include "game/shell/LevelLaunch.h"
#include "tests/game/level/bot/BotEvenings.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

constexpr int kFrozenMs = 60 * 1000;

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : fallback;
}

// Faults found by every reception of the run; main's exit status.
int gFaults = 0;

struct TSoakReception {
  bool endless;
  int venue, level;
  std::string Name() const {
    return endless ? "arcade" + std::to_string(venue)
                   : std::to_string(venue) + "." + std::to_string(level);
  }
};

// What is seen of a guest from one tick to the next; any change shows it is not frozen. Its
// patience is watched apart: while it drains, the guest is still waiting its turn (a garden
// guest may wait a minute and more for its dish in a full room); one that no longer drains (at
// 0, or held in the player's hand) or is only lifted (by champagne or the boost meter) is not.
using TGuestLook = std::tuple<int, int, int, const void*, int, int, int, bool, bool>;

TGuestLook LookOf(const TFestraGuest& guest, bool held) {
  return {guest.GetDesire(), guest.GetSpecialState(), guest.GetState(),     guest.GetTable().get(),
          guest.GetSeat(),   guest.GetDesireStep(),   guest.GetStepTimer(), held,
          guest.IsVisible()};
}

// The room waits on the guest: it has come, its visit is not over (done, dancing or waiting
// for the floor) and it is not standing in the waiting line for a chair.
bool WaitedOn(const TFestraGuest& guest, bool held) {
  const int desire = guest.GetDesire();
  if (!guest.IsVisible() || guest.GetSpecialState() == kSpecialFrozen) return false;
  if (desire == TGameLevel::kDesireDone || desire == kDesireDance) return false;
  if (desire == kDesireResit && guest.GetDesireStep() == TFestraGuest::kDanceStep) return false;
  return held || guest.GetTable() || desire != kDesireSit;
}

// The guest's state as the report names it; its patience, which changes every tick while it
// waits, only when asked for.
std::string Describe(const TFestraGuest& guest, bool held, bool patience) {
  char text[160];
  std::snprintf(text, sizeof text, "desire %d special %d anim %d seat %d step %d%s",
                guest.GetDesire(), guest.GetSpecialState(), guest.GetState(), guest.GetSeat(),
                guest.GetDesireStep(), held ? " held" : "");
  return patience ? text + std::string(" patience ") + std::to_string(guest.GetPatience()) : text;
}

// Watches the guests of one evening, tick by tick.
class TFreezeWatch {
 public:
  TFreezeWatch(std::string evening, int trace) : mEvening(std::move(evening)), mTrace(trace) {}

  void Look(TGameLevel& level) {
    const int now = level.GetPlayTime();
    for (const auto& guest : level.GetRoom().GetGuests()) {
      const bool held = guest == level.GetHand().GetGuest();
      const int number = guest->GetLevelState().number;
      TSeen& seen = mSeen[number];
      const TGuestLook look = LookOf(*guest, held);
      if (number == mTrace) {
        const std::string described = Describe(*guest, held, false);
        if (described != mTraced)
          std::printf("  %7.1f s guest %d: %s\n", now / 1000.0, number, described.c_str());
        mTraced = described;
      }
      const int patience = guest->GetPatience();
      const bool draining = patience < seen.patience;
      seen.patience = patience;
      if (look != seen.look || draining || seen.since < 0) {
        seen.look = look;
        seen.since = now;
        continue;
      }
      if (mReported.count(number) || !WaitedOn(*guest, held) ||
          level.GetState() != TGameLevel::kServing || now - seen.since <= kFrozenMs)
        continue;
      mReported.insert(number);
      std::printf("FROZEN %s: guest %d since %.1f s: %s\n", mEvening.c_str(), number,
                  seen.since / 1000.0, Describe(*guest, held, true).c_str());
    }
  }
  // The guests found frozen, each counted once an evening.
  int Frozen() const { return static_cast<int>(mReported.size()); }

 private:
  struct TSeen {
    TGuestLook look{};
    int patience = 0;
    int since = -1;  // play time since which the guest has looked the same
  };
  std::string mEvening;
  int mTrace;
  std::string mTraced;
  std::map<int, TSeen> mSeen;
  std::set<int> mReported;
};

class ReceptionSoak : public BotLevelTest, public ::testing::WithParamInterface<TSoakReception> {
 protected:
  void SetUp() override {
    BotLevelTest::SetUp();
    Mute();
  }

  struct TEvening {
    bool ended = false;
    int score = 0, frozen = 0;
  };

  TEvening PlayEvening(const TSoakReception& reception, const TBotSkill& skill, uint32_t seed,
                       bool replay) {
    const std::string name = reception.Name() + " " + skill.name + " seed " + std::to_string(seed);
    const std::string script =
        LevelScript(reception.endless, reception.venue, reception.level).c_str();
    TFreezeWatch watch(name, EnvInt("TV_SOAK_TRACE", -1));
    const TBotEvening played =
        BotLevelTest::PlayEvening(script, skill, seed, kEveningCapMs, [&watch](TGameLevel& level) {
          watch.Look(level);
          return false;
        });
    if (!played.started) {
      std::printf("NOT STARTED %s\n", name.c_str());
      return {};
    }
    const bool stopped = !played.ended && !reception.endless;
    if (stopped || replay) {
      const char* how = played.ended ? "ENDED" : stopped ? "NOT ENDED" : "STILL GOING";
      std::printf("%s %s: score %d, %d of %d guests done, %.1f s played\n", how, name.c_str(),
                  played.score, played.guestsDone, played.guestsTotal, played.playMs / 1000.0);
    }
    return {!stopped, played.score, watch.Frozen()};
  }
};

TEST_P(ReceptionSoak, EveningsEndAndNoGuestFreezes) {
  const TSoakReception& reception = GetParam();
  const int replaySeed = EnvInt("TV_SOAK_SEED", -1);
  const char* onlyBot = std::getenv("TV_SOAK_BOT");
  const int first = EnvInt("TV_SOAK_FIRST", 0);
  const int evenings = replaySeed >= 0 ? 1 : EnvInt("TV_SOAK_EVENINGS", 34);
  std::vector<TBotSkill> bots = {PerfectBot(), AverageBot(), CarelessBot()};
  if (onlyBot) {
    const std::optional<TBotSkill> named = BotNamed(onlyBot);
    ASSERT_TRUE(named.has_value()) << "no bot is named " << onlyBot;
    bots = {*named};
  }
  int played = 0, notEnded = 0, frozen = 0;
  for (const TBotSkill& skill : bots) {
    for (int k = first; k < first + evenings; ++k) {
      const uint32_t seed = replaySeed >= 0
                                ? static_cast<uint32_t>(replaySeed)
                                : EveningSeed(kSoakBase, reception.venue, reception.level, k);
      const TEvening evening = PlayEvening(reception, skill, seed, replaySeed >= 0);
      ++played;
      notEnded += evening.ended ? 0 : 1;
      frozen += evening.frozen;
      std::fflush(stdout);
    }
  }
  std::printf("soak %s: %d evenings, %d not ended, %d frozen guests\n", reception.Name().c_str(),
              played, notEnded, frozen);
  gFaults += notEnded + frozen;
}

std::vector<TSoakReception> AllReceptions() {
  std::vector<TSoakReception> all;
  for (int venue = 1; venue <= 5; ++venue) {
    for (int level = 1; level <= 10; ++level) all.push_back({false, venue, level});
  }
  for (int venue = 1; venue <= 5; ++venue) all.push_back({true, venue, 0});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Receptions, ReceptionSoak, ::testing::ValuesIn(AllReceptions()),
                         [](const ::testing::TestParamInfo<TSoakReception>& info) {
                           const TSoakReception& r = info.param;
                           return r.endless ? "arcade" + std::to_string(r.venue)
                                            : "story" + std::to_string(r.venue) + "_" +
                                                  std::to_string(r.level);
                         });

}  // namespace

// A fault found is the run's failure, without the harness's debug log of a whole reception.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  return status != 0 || gFaults > 0 ? 1 : 0;
}
