#!/usr/bin/env python3
"""Measures the story receptions with the level bots and sets their goals by the design's rule.

  goals.py measure BASE|held-out [-n EVENINGS] [-j N] RECORDS
      plays every story reception (one bot-test process per reception, N at a time) on the
      evenings of the seed set at BASE (EVENINGS a bot, 21 by default) or on the held-out ones,
      writes each reception's record (every evening's seed and score) into the folder RECORDS
      and prints the bot test's rows;
  goals.py derive RECORDS...
      sets every reception's goals from the tuning pool's records by the rule of
      assets/scripts/README.md ("Goals"), writing them into the level scripts and the README's
      design table;

The tuning pool is the set at base 1000000, 21 evenings a bot (BotEvenings.h); the
resampling of fresh sets is bot_draws (tests/game/level/bot/BotDraws.cpp). Run from the
repository's root after building the optimised tests (build/release).
"""
import argparse
import math
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# The bot test of a build (--build: another optimised build, so that one build plays on while
# the other is rebuilt).
RECEPTION_TESTS = "tests/game/level/level_reception_tests"
README = os.path.join(ROOT, "assets/scripts/README.md")
VENUES, LEVELS = range(1, 6), range(1, 11)

# The bot test's row: level, goals, then low/median/high of the perfect, average and careless
# bots, and the careless bot's best.
ROW = re.compile(r"^(\d)\.(\d+)\s+(\d+)\s+(\d+) \|" + r"\s+(\d+)/\s*(\d+)/\s*(\d+)" * 3 +
                 r"\s+max (\d+)")
# A fault the judge found in the reception of the row before it.
FAULT = re.compile(r"^  fault: (.*)")


def quantiles(scores):
    """Lower quartile, median, upper quartile and best, as the bot test reads them."""
    s = sorted(scores)
    n = len(s)
    return [s[(n - 1) // 4], s[(n - 1) // 2], s[(3 * (n - 1) + 3) // 4], s[n - 1]]


def read_records(folders):
    """Every reception's goals and evenings from the records in the folders, merged."""
    rows = {}
    for folder in folders:
        for venue in VENUES:
            for level in LEVELS:
                path = os.path.join(folder, f"story{venue}_{level}.txt")
                if not os.path.exists(path):
                    continue
                lines = open(path, encoding="utf-8").read().split("\n")
                head = lines[0].split()
                row = rows.setdefault((venue, level), {"pass": int(head[3]),
                                                       "expert": int(head[4]), "unended": 0,
                                                       "perfect": [], "average": [],
                                                       "careless": []})
                for line in lines[1:]:
                    if line:
                        _, bot, _, score, ended = line.split()
                        row[bot].append(int(score))
                        row["unended"] += ended != "1"
    for row in rows.values():
        row["best"] = max(row["careless"])
        for bot in ("perfect", "average", "careless"):
            row[bot] = quantiles(row[bot])[:3]
    return rows


def measure(seeds, evenings, jobs, records, build):
    program = os.path.join(os.path.abspath(build), RECEPTION_TESTS)
    os.makedirs(records, exist_ok=True)
    env = dict(os.environ, TV_BOT_RESULTS=os.path.abspath(records), TV_AUDIO="null")
    for name in ("TV_BOT_SEEDS", "TV_BOT_EVENINGS"):
        env.pop(name, None)
    if seeds != "held-out":
        env.update(TV_BOT_SEEDS=seeds, TV_BOT_EVENINGS=str(evenings))

    def play(venue_level):
        venue, level = venue_level
        return subprocess.run(
            [program, f"--gtest_filter=*HoldsItsGoals/story{venue}_{level}"],
            env=env, capture_output=True, text=True).stdout

    work = [(v, n) for v in VENUES for n in LEVELS]
    # The castle's receptions first: they take longest.
    work.sort(key=lambda w: -w[0])
    with ThreadPoolExecutor(jobs) as pool:
        for out in pool.map(play, work):
            for line in out.splitlines():
                if re.match(r"^\d\.\d+ ", line) or line.startswith("  fault:"):
                    print(line)
            sys.stdout.flush()


# The quartiles of seven evenings move by a tenth or more from one set of evenings to another
# (the average bot's lower quartile by up to a third in the later venues), so goals drawn from
# the tuning evenings keep room from what the held-out ones judge: the pass goal at most 90 %
# of the average bot's lower quartile and 70 % of its median and at least 55 % of its median,
# the expert goal 90 % of the perfect bot's upper quartile.
CAP_MARGIN, CAP_MEDIAN, TRIVIAL_MARGIN, EXPERT_MARGIN = 0.90, 0.70, 0.55, 0.90


def floor50(x):
    return int(math.floor(x / 50.0 + 1e-9)) * 50


def ceil50(x):
    return int(math.ceil(x / 50.0 - 1e-9)) * 50


def design_table():
    """The README's design table: its lines and each level's share."""
    lines = open(README, encoding="utf-8").read().split("\n")
    start = lines.index("## The story receptions")
    end = lines.index("## The goals on the held-out evenings")
    shares = {}
    for i in range(start, end):
        line = lines[i]
        m = re.match(r"^\| (\d)\.(\d+) \|", line)
        if m and len(line.split("|")) == 10:
            shares[(int(m.group(1)), int(m.group(2)))] = (i, float(line.split("|")[6]))
    return lines, shares


def rule(rows, shares):
    """The goals of every reception from its tuning row, by the README's rule."""
    goals = {}
    for venue in VENUES:
        passes = []
        for level in LEVELS:
            row = rows[(venue, level)]
            strong = max(row["perfect"][1], row["average"][1])
            pass_goal = floor50(shares[(venue, level)][1] * strong)
            if passes:
                pass_goal = max(pass_goal, ceil50(0.97 * passes[-1]))
            # Not a reception that plays itself: the average player's median below twice it.
            pass_goal = max(pass_goal, ceil50(TRIVIAL_MARGIN * row["average"][1]))
            cap = floor50(min(CAP_MARGIN * row["average"][0], CAP_MEDIAN * row["average"][1]))
            if pass_goal > cap:
                pass_goal = cap
                # The earlier goals of the venue come down to a pass goal the cap lowered.
                for j in range(len(passes) - 1, -1, -1):
                    passes[j] = min(passes[j], floor50(passes[j + 1] / 0.97)
                                    if j + 1 < len(passes) else floor50(pass_goal / 0.97))
            passes.append(pass_goal)
        for level, pass_goal in zip(LEVELS, passes):
            row = rows[(venue, level)]
            expert = max(floor50(EXPERT_MARGIN * row["perfect"][2]), ceil50(1.25 * pass_goal))
            goals[(venue, level)] = (pass_goal, expert)
    return goals


def derive(folders):
    rows = read_records(folders)
    missing = [f"{v}.{n}" for v in VENUES for n in LEVELS if (v, n) not in rows]
    if missing:
        sys.exit(f"no tuning row for {', '.join(missing)}")
    lines, shares = design_table()
    goals = rule(rows, shares)
    for (venue, level), (pass_goal, expert) in sorted(goals.items()):
        script = os.path.join(ROOT, f"assets/scripts/game{venue}.{level}.lua")
        text = open(script, encoding="utf-8").read()
        text, n = re.subn(r"goals = \{ \d+, \d+ \}", f"goals = {{ {pass_goal}, {expert} }}", text)
        if n != 1:
            sys.exit(f"{script}: no single goals line")
        open(script, "w", encoding="utf-8").write(text)
        i = shares[(venue, level)][0]
        cells = lines[i].split("|")
        cells[7], cells[8] = f" {pass_goal} ", f" {expert} "
        lines[i] = "|".join(cells)
        row = rows[(venue, level)]
        print(f"{venue}.{level:<3} share {shares[(venue, level)][1]:.2f}  pass {pass_goal:5d} "
              f"expert {expert:5d} | perfect {row['perfect'][1]}/{row['perfect'][2]} "
              f"average {row['average'][0]}/{row['average'][1]} careless {row['careless'][1]}")
    open(README, "w", encoding="utf-8").write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    m = sub.add_parser("measure")
    m.add_argument("seeds", help="the seed set's base, or held-out")
    m.add_argument("records")
    m.add_argument("-n", type=int, default=21, help="evenings a bot")
    m.add_argument("-j", type=int, default=os.cpu_count())
    m.add_argument("--build", default=os.path.join(ROOT, "build/release"))
    sub.add_parser("derive").add_argument("records", nargs="+")
    args = parser.parse_args()
    if args.command == "measure":
        measure(args.seeds, args.n, args.j, args.records, args.build)
    else:
        derive(args.records)


if __name__ == "__main__":
    main()
