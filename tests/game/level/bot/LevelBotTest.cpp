// The bots play every story reception of a venue headless, through the mouse: the average bot
// passes each one, the careless bot fails some of the demanding venues, the perfect bot reaches
// the expert goal. Each venue prints its table of scores beside the pass and expert goals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <cstdlib>
#include "game/level/PlanningRecord.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TItemTable.h"
#include "game/room/TRequestItem.h"
#include "game/room/TScoreTable.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/bot/LevelBot.h"
#include "tvlib/ui/TMessage.h"

namespace {

// A reception lasts well below this much play; past it the run counts as lost.
constexpr int kMaxPlayMs = 15 * 60 * 1000;

struct TBotRun {
  int score = 0;
  bool won = false;
  bool expert = false;
};

class LevelBotTest : public LevelTest, public ::testing::WithParamInterface<int> {
 protected:
  TBotRun Play(const std::string& script, const TBotSkill& skill, uint32_t seed) {
    TGameLevel* level = StartLevel(script);
    EXPECT_NE(level, nullptr) << script;
    if (!level) return {};
    RunTicks(TGameLevel::kLastLoadStep + 2);
    // The first level's planning lesson stands over the introduction until "Got it".
    ClickButton("gotit");
    TMessage message(55, "continue");
    level->OnMessage(&message);
    if (level->GetState() == TGameLevel::kPlanningChoice) Plan(skill);
    TLevelBot bot(*level,
                  TBotHands{[this](int x, int y) { Click(x, y); },
                            [this](int x0, int y0, int x1, int y1) { Drag(x0, y0, x1, y1); },
                            [this](int x, int y) {
                              Move(x, y);
                              Release(x, y);
                            }},
                  skill, seed);
    // The level's own tick, without drawing a frame.
    for (int tick = 0; level->GetPlayTime() < kMaxPlayMs; ++tick) {
      const int state = level->GetState();
      if (state == TGameLevel::kWon || state == TGameLevel::kLost) break;
      clock.now += TGameLevel::kTickMs;
      level->Tick();
      if (tick % skill.decideEveryTicks == 0) bot.Decide(level->GetPlayTime());
      if (getenv("BOTSHOT") && tick == atoi(getenv("BOTSHOT"))) Frame("botshot.png");
      if (getenv("BOTDBG") && tick % 500 == 0) {
        int seated = 0, done = 0;
        for (auto& g : level->GetGuests()) {
          seated += g->GetTable() ? 1 : 0;
          done += g->GetDesire() == 13;
        }
        std::printf("  t=%d state=%d score=%d guests=%zu seated=%d done=%d total=%d step=%s\n",
                    level->GetPlayTime(), level->GetState(),
                    level->GetHeadTable()->GetCoupleScore(), level->GetGuests().size(), seated,
                    done, level->GetGuestsTotal(), level->GetTutorial().GetStepName().c_str());
        for (auto& g : level->GetGuests())
          if (g->GetTable())
            std::printf("   guest type=%d desire=%d state=%d vis=%d\n", g->GetGuestType(),
                        g->GetDesire(), g->GetState(), g->IsVisible());
        for (auto& e : level->GetVelkaEvents().GetEvents())
          std::printf("   event code=%d key=%d active=%d reach=%d\n", e.code, e.key, e.active,
                      e.IsReachable());
        for (auto& g : level->GetGuests())
          if (!g->GetTable() && g->IsVisible()) {
            auto r = g->GetLocalBounds(-1);
            std::printf(
                "   free guest type=%d desire=%d state=%d special=%d line=%d at %d,%d-%d,%d\n",
                g->GetGuestType(), g->GetDesire(), g->GetState(), g->GetSpecialState(),
                level->GetWaitingLine().Contains(g.get()), r.left, r.top, r.right, r.bottom);
          }
        auto& sv = level->GetCurrentServer();
        std::printf("   locked=%d planner q=%d t=%d\n", level->GetHeadTable()->IsLocked(),
                    level->GetPlanner()->GetQueueCount(), level->GetPlanner()->HasCurrentTask());
        for (auto& w : level->GetWaitresses())
          std::printf(
              "   w at %d,%d tgt %d,%d walk=%d role=%d q=%d t=%d k1=%d k2=%d\n", w->GetPosition().x,
              w->GetPosition().y, w->GetTarget().x, w->GetTarget().y, w->IsWalking(), w->GetRole(),
              w->GetQueueCount(), w->HasCurrentTask(),
              w->GetFirstItem() ? static_cast<TRequestItem&>(*w->GetFirstItem()).GetItemKind() : 0,
              w->GetSecondItem() ? static_cast<TRequestItem&>(*w->GetSecondItem()).GetItemKind()
                                 : 0);
        for (auto& w : level->GetWaitresses())
          if (auto g = w->GetCurrentGuest()) {
            auto b = g->GetBounds(0);
            auto spot = w->GetTarget();
            std::printf(
                "   cur guest spot %d,%d bounds %d,%d-%d,%d special=%d state=%d pos=%d,%d\n",
                spot.x, spot.y, b.left, b.top, b.right, b.bottom, g->GetSpecialState(),
                g->GetState(), g->GetPosition().x, g->GetPosition().y);
          }
        {
          auto& st = *level->GetServingTable();
          auto a = st.GetBounds(0);
          auto b = st.GetLocalBounds(0);
          std::printf("   serving bounds %d,%d local %d,%d\n", a.left, a.top, b.left, b.top);
        }
        for (auto& g : level->GetGuests())
          if (g->GetTable()) {
            auto a = g->GetBounds(0);
            auto b = g->GetLocalBounds(0);
            std::printf("   gbounds %d,%d local %d,%d\n", a.left, a.top, b.left, b.top);
            break;
          }
        {
          auto& h = *level->GetHeadTable();
          auto a = h.GetBounds(0);
          auto b = h.GetLocalBounds(0);
          std::printf("   head bounds %d,%d local %d,%d\n", a.left, a.top, b.left, b.top);
        }
        if (sv)
          std::printf("   server role=%d queue=%d task=%d h1=%d h2=%d\n", sv->GetRole(),
                      sv->GetQueueCount(), sv->HasCurrentTask(), !!sv->GetFirstItem(),
                      !!sv->GetSecondItem());
      }
    }
    const TBotRun run{level->GetHeadTable()->GetCoupleScore(),
                      level->GetState() == TGameLevel::kWon, level->IsExpertGoalReached()};
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
    return run;
  }
  // The button of the top screen clicked in its middle, and the script's commands run.
  void ClickButton(const char* name) {
    TModalWindow* top = Manager().GetTopModal();
    TWindow* button = top ? top->FindChild(name, -1) : nullptr;
    if (!button) return;
    WaitForCommands();
    const TRect r = button->GetScreenRect();
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (int i = 0; i < 3; ++i) {
      RunTicks(1);
      Manager().DeletePending();
    }
  }
  // The planning selection's hand-over with the bot's picks: its number of wished options.
  void Plan(const TBotSkill& skill) {
    TPlanningRecord record;
    for (int row = 0; row < kPlanningRows; ++row) {
      record.category[row] = row;
      record.correct[row] = row < skill.wishedPicks ? 1 : 0;
    }
    StorePlanningRecord(Prefs(), record);
    Prefs().SetInt(kSelectionDoneKey, 1, -1, true);
    Manager().PopModal();
  }
};

// Not yet in the suite's run until the table below is measured whole and the goals set from it:
// run it with --gtest_also_run_disabled_tests.
TEST_P(LevelBotTest, DISABLED_EveryStoryReceptionOfTheVenue) {
  const int venue = GetParam();
  const std::vector<TBotSkill> skills = {PerfectBot(), AverageBot(), CarelessBot()};
  int carelessLost = 0;
  std::printf("level  pass expert | perfect average careless\n");
  for (int number = 1; number <= 10; ++number) {
    SCOPED_TRACE(number);
    if (getenv("BOTONLY") && atoi(getenv("BOTONLY")) != number) continue;
    const std::string script = StoryLevelScript(venue, number).c_str();
    std::vector<TBotRun> runs;
    int pass = 0, expert = 0;
    for (const TBotSkill& skill : skills) {
      runs.push_back(Play(script, skill, static_cast<uint32_t>(venue * 100 + number)));
    }
    {
      TGameLevel* level = StartLevel(script);
      ASSERT_NE(level, nullptr);
      RunTicks(TGameLevel::kLastLoadStep + 1);
      pass = level->GetSettings().passScore;
      expert = level->GetSettings().highScore;
      while (Manager().GetTopModal()) Manager().PopModal();
    }
    std::printf("%d.%-3d %5d %6d | %7d%s %7d%s %8d%s\n", venue, number, pass, expert, runs[0].score,
                runs[0].expert ? "*" : " ", runs[1].score, runs[1].won ? "+" : " ", runs[2].score,
                runs[2].won ? "+" : " ");
    EXPECT_TRUE(runs[0].expert) << "perfect bot below the expert goal";
    EXPECT_TRUE(runs[1].won) << "average bot failed";
    carelessLost += runs[2].won ? 0 : 1;
  }
  std::printf("(* expert goal reached, + passed)\n");
  if (venue >= 4) {
    EXPECT_GT(carelessLost, 0) << "the careless bot passes every level";
  }
}

INSTANTIATE_TEST_SUITE_P(Venues, LevelBotTest, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "venue" + std::to_string(info.param);
                         });

// The endless receptions wait for the endless guest generator to reach this branch.

}  // namespace
