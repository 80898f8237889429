// The answers that tell a story level from an endless reception.
#include "game/level/ReceptionKind.h"

#include "game/shell/LevelLaunch.h"
#include "game/shell/TMetricsRecorder.h"

const char* TReceptionKind::MapScript() const {
  // Each kind names its own script; nothing else about the level changes the choice.
  return mEndless ? "assets/scripts/arcadeMetamap.lua" : "assets/scripts/album.lua";
}

TString TReceptionKind::RestartScript(int venue, int level) const {
  return LevelScript(mEndless, venue, level);
}

const char* TReceptionKind::MetricsScript() const {
  return mEndless ? "scripts/arcadelevelcomplete_metrics.lua"
                  : "scripts/storylevelcomplete_metrics.lua";
}

// The story's levels count on from 1 through the venues (1.1 is 1, 2.1 is 11).
int TReceptionKind::MetricsLevelNumber(int venue, int level) const {
  // Story numbers run venue * 10 - 10 + level: venue 3, level 5 gives 25. Numbers stay distinct
  // only while the level is 1 to 10. An endless reception reports its venue alone and ignores
  // `level`.
  return mEndless ? venue : venue * 10 + level - 10;
}

const char* TReceptionKind::PlayTimeMetric() const {
  return mEndless ? "ArcadeModePlayTime" : "StoryModePlayTime";
}

const char* TReceptionKind::SessionTimeMetric() const {
  return mEndless ? "ArcadeModeSessionTime" : "StoryModeSessionTime";
}

// Each kind starts only its own recorder timer, so a story level never touches the arcade timer
// and the reverse holds too.
void TReceptionKind::StartPlayTimer() const {
  if (mEndless) {
    TMetricsRecorder::Get().StartArcadeTimer();
  } else {
    TMetricsRecorder::Get().StartStoryTimer();
  }
}

void TReceptionKind::PausePlayTimer() const {
  if (mEndless) {
    TMetricsRecorder::Get().PauseArcadeTimer();
  } else {
    TMetricsRecorder::Get().PauseStoryTimer();
  }
}

void TReceptionKind::RecordLevelComplete(int venue, int level, uint32_t playMs, int endState,
                                         int guests, int score, bool expert) const {
  TMetricsRecorder& recorder = TMetricsRecorder::Get();
  if (mEndless) {
    // The endless record takes no venue; `level` is passed as given.
    recorder.RecordLevelCompleteArcade(level, playMs, endState, guests, score, expert);
  } else {
    recorder.RecordLevelCompleteStory(venue, level, playMs, endState, guests, score, expert);
  }
}

TString TReceptionKind::NoteLabel(int venue, int level) const {
  // An endless note is keyed by venue only, so every reception of a venue shares one note.
  return mEndless ? TString::Format("arcadeNoteText%d", venue)
                  : TString::Format("noteText%d.%d", venue, level);
}

TAfterWonLevel TReceptionKind::AfterWin(int venue, int level) const {
  // An endless reception always returns to its map whatever the venue and level; a story level
  // asks AfterWonStoryLevel.
  return mEndless ? TAfterWonLevel::kVenueMap : AfterWonStoryLevel(venue, level);
}
