#!/usr/bin/env python3
"""Measures the story receptions with the level bots and sets their goals by the design's rule.

  goals.py measure tuning|held-out [-j N] > table.txt
      plays every story reception (one bot-test process per reception, N at a time) on the
      tuning or the held-out evenings and prints the bot test's rows;
  goals.py derive table.txt
      sets every reception's goals from a tuning table by the rule of assets/scripts/README.md
      ("Goals"), writing them into the level scripts and the README's design table;
  goals.py judge table.txt
      prints a held-out table as the README's held-out table rows, with each venue's careless
      share.

Run from the repository's root after building the optimised tests (build/release).
"""
import argparse
import math
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BOT_TESTS = os.path.join(ROOT, "build/release/tests/game/level/level_bot_tests")
README = os.path.join(ROOT, "assets/scripts/README.md")
VENUES, LEVELS = range(1, 6), range(1, 11)

# The bot test's row: level, goals, then low/median/high of the perfect, average and careless
# bots, and the careless bot's best.
ROW = re.compile(r"^(\d)\.(\d+)\s+(\d+)\s+(\d+) \|" + r"\s+(\d+)/\s*(\d+)/\s*(\d+)" * 3 +
                 r"\s+max (\d+)")
# A fault the judge found in the reception of the row before it.
FAULT = re.compile(r"^  fault: (.*)")


def read_rows(path):
    rows, faults = {}, {}
    last = None
    for line in open(path, encoding="utf-8", errors="replace"):
        m = ROW.match(line)
        if m:
            g = list(map(int, m.groups()))
            last = (g[0], g[1])
            rows[last] = {"pass": g[2], "expert": g[3],
                          "perfect": g[4:7], "average": g[7:10], "careless": g[10:13],
                          "best": g[13]}
            continue
        m = FAULT.match(line)
        if m and last:
            faults.setdefault(last, []).append(m.group(1))
    return rows, faults


def measure(kind, jobs):
    env = dict(os.environ)
    env.pop("TV_BOT_TUNING", None)
    if kind == "tuning":
        env["TV_BOT_TUNING"] = "1"

    def play(venue_level):
        venue, level = venue_level
        run_env = dict(env, TV_BOT_LEVEL=str(level))
        return subprocess.run([BOT_TESTS, f"--gtest_filter=*EveryStory*/venue{venue}"],
                              env=run_env, capture_output=True, text=True).stdout

    work = [(v, n) for v in VENUES for n in LEVELS]
    with ThreadPoolExecutor(jobs) as pool:
        for out in pool.map(play, work):
            for line in out.splitlines():
                if ROW.match(line) or FAULT.match(line):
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


def derive(path):
    rows, _ = read_rows(path)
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


def judge(path):
    rows, faults = read_rows(path)
    _, shares = design_table()
    for venue in VENUES:
        fails = 0
        for level in LEVELS:
            row = rows.get((venue, level))
            if not row:
                continue
            careless_fails = row["careless"][1] < row["pass"]
            fails += careless_fails
            verdict = "; ".join(faults.get((venue, level), [])) or "ok"
            print(f"| {venue}.{level} | {shares[(venue, level)][1]:.2f} | {row['pass']} | "
                  f"{row['expert']} | {row['perfect'][1]} | {row['average'][0]} / "
                  f"{row['average'][1]} | {row['careless'][1]}"
                  f"{' (fails)' if careless_fails else ''} / {row['best']} | {verdict} |")
        print(f"venue {venue}: the careless bot fails {fails} of 10")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    m = sub.add_parser("measure")
    m.add_argument("evenings", choices=["tuning", "held-out"])
    m.add_argument("-j", type=int, default=os.cpu_count())
    sub.add_parser("derive").add_argument("table")
    sub.add_parser("judge").add_argument("table")
    args = parser.parse_args()
    if args.command == "measure":
        measure(args.evenings, args.j)
    elif args.command == "derive":
        derive(args.table)
    else:
        judge(args.table)


if __name__ == "__main__":
    main()
