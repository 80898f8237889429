"""The goal tool's player: the bot test of an optimised build (level_reception_tests) playing
story receptions on a seed set, one process a reception, several at a time, each writing its
record (every evening's seed and score) into a folder (StoryReceptionTest.cpp's switches)."""
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from records import HELD_OUT_EVENINGS, JUDGED_BOTS, evening_seed, read_record, record_path

RECEPTION_TESTS = "tests/game/level/level_reception_tests"


def complete(folder, venue, level, base, evenings, bots):
    """Whether the folder's record of the reception holds the evenings of every bot asked for
    (so that a long run stopped half-way goes on where it stopped)."""
    reception = read_record(record_path(folder, venue, level))
    if not reception:
        return False
    if base == "held-out":
        evenings = HELD_OUT_EVENINGS
    wanted = sorted(evening_seed(base, venue, level, k) for k in range(evenings))
    return all(sorted(reception.seeds.get(bot, [])) == wanted for bot in bots)


def play(build, venue, level, records, seeds="held-out", evenings=7, bots=None, first=0):
    """Plays one reception (on the held-out evenings, or `evenings` a bot of the set at base
    `seeds` from its `first`) by the judged bots, or by `bots` (names), into the folder
    `records`; the bot test's printed rows."""
    program = os.path.join(os.path.abspath(build), RECEPTION_TESTS)
    os.makedirs(records, exist_ok=True)
    env = dict(os.environ, TV_BOT_RESULTS=os.path.abspath(records), TV_AUDIO="null")
    for name in ("TV_BOT_SEEDS", "TV_BOT_EVENINGS", "TV_BOT_FIRST", "TV_BOT_PLAYERS"):
        env.pop(name, None)
    if seeds != "held-out":
        env.update(TV_BOT_SEEDS=str(seeds), TV_BOT_EVENINGS=str(evenings), TV_BOT_FIRST=str(first))
    if bots:
        env.update(TV_BOT_PLAYERS=",".join(bots))
    out = subprocess.run([program, f"--gtest_filter=*PlaysAsMeasured/story{venue}_{level}"],
                         env=env, capture_output=True, text=True).stdout
    return "\n".join(line for line in out.splitlines()
                     if re.match(r"^\d\.\d+ ", line) or line.startswith("  fault:"))


def play_all(build, receptions, records, seeds, evenings, jobs, bots=None, skip_complete=False):
    """Plays the receptions ((venue, level) pairs), `jobs` at a time, the castle's first (they
    take longest), printing the rows as they come."""
    work = sorted(receptions, key=lambda r: (-r[0], r[1]))
    if skip_complete:
        work = [(v, n) for v, n in work
                if not complete(records, v, n, seeds, evenings, bots or JUDGED_BOTS)]
    with ThreadPoolExecutor(jobs) as pool:
        for out in pool.map(lambda r: play(build, *r, records, seeds, evenings, bots), work):
            if out:
                print(out)
            sys.stdout.flush()
