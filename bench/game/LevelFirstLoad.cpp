// A process's first level load, for the level benchmark to start afresh each time: the platform
// started, then the level of the script named by the first argument (a shipped level in the
// game's package; without one, the benchmarks' eight tables) opened and loaded through its
// loading steps, nothing of it met before in the process. Prints one line a loading frame,
// "step <index> <CPU ms> <wall ms>" (the frame of the script's run that opens the level first),
// and nothing else.
#include <cstdio>

#include "bench/game/LevelRig.h"

int main(int argc, char** argv) {
  const level_rig::TLevelRig rig(argc > 1 ? argv[1] : nullptr);
  for (size_t i = 0; i < rig.loadStepMs.size(); ++i)
    std::printf("step %zu %.3f %.3f\n", i, rig.loadStepMs[i], rig.loadStepWallMs[i]);
  return 0;
}
