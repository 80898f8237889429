// A level's goals: the pass goal and the expert goal, the one rule a score is judged by
// against each (it reaches the goal at or above it), and whether each has been reached yet,
// which the level celebrates once. A story level's goals are its script's ("passScore",
// "highScore"); an endless reception's pass goal steps up as it is reached. The score itself
// is the head table's; the status panel and the level's pages show the goals the level hands
// them. UI thread only.
#pragma once

class TLevelGoals {
 public:
  // Which goals a score reached for the first time.
  struct TNewlyReached {
    bool pass = false;
    bool expert = false;
  };

  void Set(int pass, int expert) {
    mPass = pass;
    mExpert = expert;
  }
  // The endless reception's next step.
  void SetPass(int pass) { mPass = pass; }
  int GetPass() const { return mPass; }
  int GetExpert() const { return mExpert; }

  bool Passes(int score) const { return score >= mPass; }
  bool IsExpert(int score) const { return score >= mExpert; }

  // Marks the goals the score reaches that were not reached before; a goal stays reached
  // once it is, whatever the score or the goal does next.
  TNewlyReached Reach(int score) {
    const TNewlyReached now{!mPassReached && Passes(score), !mExpertReached && IsExpert(score)};
    mPassReached = mPassReached || now.pass;
    mExpertReached = mExpertReached || now.expert;
    return now;
  }
  bool IsPassReached() const { return mPassReached; }
  bool IsExpertReached() const { return mExpertReached; }

 private:
  int mPass = 0;
  int mExpert = 0;
  bool mPassReached = false;
  bool mExpertReached = false;
};
