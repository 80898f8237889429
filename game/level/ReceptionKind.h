// What differs between a story level and an endless reception, answered in one place, so that
// the level asks a question instead of testing the kind: the map it goes back to, the script
// that restarts it, its metrics script, number and timers, its note, where its guests come
// from, what its end saves and what follows its win.
#pragma once

#include <cstdint>

#include "game/level/WonLevelRule.h"
#include "tvlib/core/TString.h"

class TReceptionKind {
 public:
  TReceptionKind() = default;
  explicit TReceptionKind(bool endless) : mEndless(endless) {}

  bool IsEndless() const { return mEndless; }

  // The map the developer key goes back to: the album of the story, the endless map.
  const char* MapScript() const;
  // The script that plays the level again (LevelScript).
  TString RestartScript(int venue, int level) const;
  // The metrics: the level-complete script, the level's number in it, and the play and
  // session timers the play time counts to.
  const char* MetricsScript() const;
  int MetricsLevelNumber(int venue, int level) const;
  const char* PlayTimeMetric() const;
  const char* SessionTimeMetric() const;
  // The metrics recorder's timer of the kind, started and paused with play, and its
  // level-complete record.
  void StartPlayTimer() const;
  void PausePlayTimer() const;
  void RecordLevelComplete(int venue, int level, uint32_t playMs, int endState, int guests,
                           int score, bool expert) const;
  // The label of the level's note.
  TString NoteLabel(int venue, int level) const;

  // A story level's guests come from its script's list, and it closes once they are done; an
  // endless reception's come in groups until the couple's anger ends it.
  bool HasGuestList() const { return !mEndless; }
  // An endless reception's new guests wait for a chair in the front rank's columns.
  bool WaitsInColumns() const { return mEndless; }
  // A story level opens on its introduction page, the room held still under it.
  bool ShowsIntroPage() const { return !mEndless; }
  // A story level opens with the planning choice, which can earn points.
  bool HasPlanning() const { return !mEndless; }
  // A story level celebrates its goal and expert goal with effects; an endless reception's
  // goal moves on at each step instead.
  bool CelebratesGoals() const { return !mEndless; }
  // An endless reception's upgrades come during play and change what already stands; a story
  // level's are the stored ones, applied as it loads.
  bool TakesUpgradesInPlay() const { return mEndless; }
  // A story level's end is story progress: its total, its level score and the next level's
  // opening are saved, and the score table gets the won total. An endless reception's score
  // goes to the table when it is lost, and a win (a developer key) writes nothing.
  bool SavesStory() const { return !mEndless; }
  bool ScoresWhenLost() const { return mEndless; }
  // An endless reception grows in play: its groups come, its couple's anger counts and its
  // goal (the reception's, not the script's pass score) steps up, the status panel showing
  // the step where a story level shows its number.
  bool GrowsInPlay() const { return mEndless; }
  // An endless reception's dancers keep their places on the floor, and a full floor sends one
  // home; a story level's take the places in turn.
  bool KeepsDanceSlots() const { return mEndless; }
  // A story level's locked head table is the heroine's to calm; an endless reception's is
  // served like the others.
  bool HeroineCalmsTheCouple() const { return !mEndless; }
  // The lost page of a story level shows the goal that was missed.
  bool ShowsGoalWhenLost() const { return !mEndless; }
  // What follows a won level (WonLevelRule.h): the endless reception goes back to its map.
  TAfterWonLevel AfterWin(int venue, int level) const;

 private:
  bool mEndless = false;
};
