// Play clocks, per-level counters and the record lines they make.
#include "game/shell/TMetricsRecorder.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "tvlib/core/LocalTime.h"
#include "tvlib/core/TPlatform.h"

namespace {

// The play-time marks of the session clock, in order, with their record names.
struct TMark {
  // Play time on the session clock at which the mark falls due, in milliseconds; 900000 ms is 900
  // s, fifteen minutes.
  uint32_t ms;
  const char* name;
};
// Must stay in ascending order: CheckProgress moves mNextMark to the following entry only after
// the current one has been recorded.
constexpr TMark kMarks[] = {
    {900000, "Progress-15"}, {1800000, "Progress-30"}, {3540000, "Progress-59"}};
// Larger than every mark and equal to none, so once mNextMark holds it CheckProgress matches no
// entry and records nothing more.
constexpr uint32_t kNoMark = 9999999;

TString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Measures first on a copy of the argument list, since a va_list can be walked only once; a
// negative length from vsnprintf gives an empty text.
TString Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(n > 0 ? size_t(n) : 0, '\0');
  // Writes size()+1 bytes: the extra one is the terminating null, which lands in the string's own
  // terminator slot.
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return TString(text.c_str(), static_cast<int>(text.size()));
}

// Truncates, so 1999 ms gives 1.
int Seconds(uint32_t ms) {
  return static_cast<int>(ms / 1000);
}

}  // namespace

// Built on the first call, which is when the script functions are bound and the session clock
// starts running.
TMetricsRecorder& TMetricsRecorder::Get() {
  static TMetricsRecorder recorder;
  return recorder;
}

TMetricsRecorder::TMetricsRecorder() : mNextMark(kMarks[0].ms) {
  BindScriptFunctions();
  mSessionClock.Start();
}

void TMetricsRecorder::SetUpgradeChoices(int a, int b, int c) {
  mLevel.offeredUpgrades[0] = a;
  mLevel.offeredUpgrades[1] = b;
  mLevel.offeredUpgrades[2] = c;
}

void TMetricsRecorder::StartEventTimer() {
  // Each start opens its own clock; ends close them oldest first, so with two problems open the
  // first end closes the first one started.
  mEventClocks.emplace_back().Start();
  ++mLevel.eventsStarted;
}

uint32_t TMetricsRecorder::EndEventTimerSolved() {
  return EndOldestEvent(true);
}

uint32_t TMetricsRecorder::EndEventTimer() {
  return EndOldestEvent(false);
}

// Answers the closed clock's milliseconds and adds them to the level's event time; with no clock
// open it answers 0 and counts nothing.
uint32_t TMetricsRecorder::EndOldestEvent(bool solved) {
  // Callers end only the problems they started; a stray end changes nothing.
  if (mEventClocks.empty()) return 0;
  TClock& clock = mEventClocks.front();
  clock.Pause();
  uint32_t ms = clock.GetTime();
  mEventClocks.pop_front();
  mLevel.eventMs += ms;
  if (solved) ++mLevel.eventsSolved;
  return ms;
}

TString TMetricsRecorder::LevelValues(uint32_t playMs, int endState, int guestsArrived, int score,
                                      bool expertReached) const {
  const TLevelFields& f = mLevel;
  // In seconds, over the problems started rather than the ones ended: 4500 ms over 3 started gives
  // 1.5.
  double averageEvent = f.eventsStarted > 0 ? f.eventMs * 0.001 / f.eventsStarted : 0.0;
  return Format("%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %f, %d, %d, %d, %d",
                Seconds(playMs), endState, score, expertReached ? 1 : 0, f.planningCorrect,
                guestsArrived, f.penalties, f.awardCount, f.seatingCount, f.matchMade ? 1 : 0,
                f.eventsStarted, f.eventsSolved, averageEvent, f.unusedA, f.unusedB, f.awardEvents,
                f.deliveries);
}

void TMetricsRecorder::RecordLevelCompleteStory(int venue, int level, uint32_t playMs, int endState,
                                                int guestsArrived, int score, bool expertReached) {
  // Open problems stop counting here; EndLevel then drops their clocks, so their time never
  // reaches eventMs.
  for (TClock& clock : mEventClocks) clock.Pause();
  // A higher venue takes its level even when that level number is lower: after 2.5, completing 3.1
  // makes 3.1 the latest.
  if (venue > mLatestVenue) {
    mLatestVenue = venue;
    mLatestLevel = level;
  } else if (level > mLatestLevel) {
    mLatestLevel = level;
  }
  const TLevelFields& f = mLevel;
  Record("LevelCompleteStory",
         Format("%d.%d, ", venue, level) +
             LevelValues(playMs, endState, guestsArrived, score, expertReached) +
             Format(", %d, %d, %d, %d", f.offeredUpgrades[0], f.offeredUpgrades[1],
                    f.offeredUpgrades[2], f.chosenUpgrade));
  EndLevel();
}

void TMetricsRecorder::RecordLevelCompleteArcade(int level, uint32_t playMs, int endState,
                                                 int guestsArrived, int score, bool expertReached) {
  for (TClock& clock : mEventClocks) clock.Pause();
  if (level > mLatestArcadeLevel) mLatestArcadeLevel = level;
  Record("LevelCompleteArcade", Format("%d, ", level) + LevelValues(playMs, endState, guestsArrived,
                                                                    score, expertReached));
  EndLevel();
}

void TMetricsRecorder::EndLevel() {
  // Counters go back to their defaults and open clocks are dropped, so an end that comes after the
  // level answers 0.
  mLevel = TLevelFields();
  mEventClocks.clear();
}

// Only the entry equal to mNextMark is checked, and at most one mark is recorded per call; if the
// session has already passed two marks, the second is recorded on the next call.
void TMetricsRecorder::CheckProgress() {
  for (size_t i = 0; i < std::size(kMarks); ++i) {
    if (mNextMark != kMarks[i].ms) continue;
    if (mSessionClock.GetTime() < mNextMark) return;
    Record(kMarks[i].name,
           Format("%d.%d, %d, %d, %d", mLatestVenue, mLatestLevel, Seconds(mStoryClock.GetTime()),
                  mLatestArcadeLevel, Seconds(mArcadeClock.GetTime())));
    mNextMark = i + 1 < std::size(kMarks) ? kMarks[i + 1].ms : kNoMark;
    return;
  }
}

void TMetricsRecorder::RecordSession() {
  Record("SessionData", Format("1.0, %d, %d, %d, %d", Seconds(mSessionClock.GetTime()),
                               Seconds(mStoryClock.GetTime()), Seconds(mArcadeClock.GetTime()),
                               Seconds(mComicClock.GetTime())));
}

void TMetricsRecorder::Record(const char* name, const TString& data) {
  // Each line is the name, the local time, the values and a newline; without an output set, the
  // line is built and then dropped.
  TString line = TString(name) + ", " + FormatLocalTime("%d.%m.%Y %H:%M:%S") + ", " + data + "\n";
  if (mOutput) mOutput(line);
}
