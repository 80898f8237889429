#!/usr/bin/env python3
"""Measures the story receptions with the level bots and sets their goals by the design's rule.

  goals.py measure BASE|held-out [-n EVENINGS] [-j N] [--only 1.5,1.6] RECORDS
      plays every story reception (one bot-test process per reception, N at a time) on the
      evenings of the seed set at BASE (EVENINGS a bot, 21 by default) or on the held-out ones,
      writes each reception's record (every evening's seed and score) into the folder RECORDS
      and prints the bot test's rows;
  goals.py derive [--dry] RECORDS...
      sets every reception's goals (a later folder's record of a reception replaces an
      earlier one's) from the tuning pool's records by the rule of
      assets/scripts/README.md ("Goals"), writing them into the level scripts and the README's
      design table, and names each level where a check cannot hold with room (its levers
      must move: guests, gaps, patience, wishes);
  goals.py measured RECORDS...
      writes the share each pass goal asks of a strong player on the evenings of the folders
      (fresh ones, together) into the design table's `measured` column;
  goals.py reach RECORDS...
      for each reception, on the evenings of the folders together, the largest share of random
      draws of seven evenings a bot that any goals hold every check of the bot test in, with
      the careless player passing and with it failing, and the checks that give way there: a
      reception that no goals hold in 95 % of draws needs its levers moved, not its goals;

The tuning pool is the set at base 1000000, 21 evenings a bot (BotEvenings.h); the
resampling of fresh sets is bot_draws (tests/game/level/bot/BotDraws.cpp). Run from the
repository's root after building the optimised tests (build/release).
"""
import argparse
import bisect
import math
import os
import random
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
    """Every reception's goals and evenings from the records in the folders: a later folder's
    record of a reception replaces an earlier one's (a reception measured again after its
    levers moved)."""
    rows = {}
    for folder in folders:
        for venue in VENUES:
            for level in LEVELS:
                path = os.path.join(folder, f"story{venue}_{level}.txt")
                if not os.path.exists(path):
                    continue
                with open(path, encoding="utf-8") as record:
                    lines = record.read().split("\n")
                head = lines[0].split()
                row = {"pass": int(head[3]), "expert": int(head[4]), "unended": 0,
                       "perfect": [], "average": [], "careless": []}
                for line in lines[1:]:
                    if line:
                        _, bot, _, score, ended = line.split()
                        row[bot].append(int(score))
                        row["unended"] += ended != "1"
                rows[(venue, level)] = row
    return rows


def measure(seeds, evenings, jobs, records, build, only):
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

    work = [(v, n) for v in VENUES for n in LEVELS if not only or f"{v}.{n}" in only]
    # The castle's receptions first: they take longest.
    work.sort(key=lambda w: -w[0])
    with ThreadPoolExecutor(jobs) as pool:
        for out in pool.map(play, work):
            for line in out.splitlines():
                if re.match(r"^\d\.\d+ ", line) or line.startswith("  fault:"):
                    print(line)
            sys.stdout.flush()


# The bot test judges seven evenings a bot, and their quartiles move by a tenth or more from one
# set of evenings to another. So the goals are set from the spread of those quartiles over
# random draws of seven of the tuning pool's evenings (each drawn from the whole pool), with
# room beyond it for the pool's own chance: a bound a check must hold is taken at the draws' 2nd (or 98th) percentile and moved
# 3 % further.
DRAWS, DRAW_SIZE, EDGE, ROOM, CARELESS_EDGE = 2000, 7, 0.02, 0.03, 0.05
BOTS = ("perfect", "average", "careless")

# The bot test's judge (BotJudge.h, LevelBotTest.cpp): the average median below twice the
# pass goal; each bot's median at most 8 % below the weaker one's; the expert goal at least a
# quarter above the pass goal.
TRIVIAL_PERCENT, ORDER_TOLERANCE_PERCENT, EXPERT_OVER_PASS = 200, 8, 1.25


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
        if m and len(line.split("|")) == 11:
            shares[(int(m.group(1)), int(m.group(2)))] = (i, float(line.split("|")[6]))
    return lines, shares


def spread(row, rng):
    """Each bot's quartiles (low, median, high) over random draws of seven of its evenings:
    {bot: [lows, medians, highs]}, each sorted."""
    out = {}
    for bot in BOTS:
        pool = row[bot]
        # Drawn with putting back: seven drawn from 21 without it vary less than seven fresh
        # evenings do.
        qs = [quantiles(rng.choices(pool, k=DRAW_SIZE))[:3] for _ in range(DRAWS)]
        out[bot] = [sorted(q[i] for q in qs) for i in range(3)]
    return out


def at(sorted_values, p):
    return sorted_values[min(len(sorted_values) - 1, int(p * len(sorted_values)))]


def bounds(row, rng):
    """What each check of the judge allows a level's goals on the tuning pool."""
    d = spread(row, rng)
    strong = max(quantiles(row["perfect"])[1], quantiles(row["average"])[1])
    return {
        "strong": strong,
        # The average player passes: its lower quartile at or above the pass goal.
        "cap": floor50((1 - ROOM) * at(d["average"][0], EDGE)),
        # The reception does not play itself: the average median below twice the pass goal.
        "floor": ceil50((1 + ROOM) * at(d["average"][1], 1 - EDGE) / (TRIVIAL_PERCENT / 100)),
        # The careless player fails nearly always at or above / passes nearly always at or
        # below (one level's verdict may go either way on one draw in twenty: the venue's
        # share counts ten of them).
        "careless_fails_above": ceil50((1 + ROOM) * at(d["careless"][1], 1 - CARELESS_EDGE)),
        "careless_passes_below": floor50((1 - ROOM) * at(d["careless"][1], CARELESS_EDGE)),
        # The perfect bot's upper quartile reaches the expert goal; the careless bot's does not.
        "expert_most": floor50((1 - ROOM) * at(d["perfect"][2], EDGE)),
        "expert_least": ceil50((1 + ROOM) * at(d["careless"][2], 1 - EDGE)),
        # Where those two cross: the expert goal that both bots' upper quartiles keep to in
        # the most draws.
        "expert_split": best_split(d["careless"][2], d["perfect"][2]),
    }


def best_split(below, above):
    """The goal (a multiple of 50) that the most draws hold to on both sides: `below`'s value
    under it and `above`'s at or over it (each list sorted, one value a draw)."""
    best, chance = 0, -1.0
    for goal in range(floor50(below[0]), ceil50(above[-1]) + 50, 50):
        held = (bisect.bisect_left(below, goal) / len(below)) * \
               (1 - bisect.bisect_left(above, goal) / len(above))
        if held > chance:
            best, chance = goal, held
    return best


# How many of a venue's receptions the careless player fails, by design (BotJudge.h), and how
# many the goals aim at.
CARELESS_PLAN = {1: (0, 2), 2: (1, 4), 3: (2, 6), 4: (5, 10), 5: (7, 10)}
CARELESS_FAILS = {1: 1, 2: 2, 3: 4, 4: 7, 5: 10}
CARELESS_LEEWAY = 0.03


def rule(rows, shares):
    """The goals of every reception from the tuning pool, by the README's rule; the notes on
    what could not hold."""
    rng = random.Random(1)
    goals, notes = {}, []
    for venue in VENUES:
        b = {lv: bounds(rows[(venue, lv)], rng) for lv in LEVELS}
        passes = {}
        for lv in LEVELS:
            target = floor50(shares[(venue, lv)][1] * b[lv]["strong"])
            passes[lv] = min(max(target, b[lv]["floor"]), b[lv]["cap"])

        fewest, most = CARELESS_PLAN[venue]
        # The careless player fails the venue's last levels, as many as the goals aim at (the
        # garden's finale, the barn's last two, the terrace's last four, the ballroom's last
        # seven, every castle level), and passes the others: each level's pass goal keeps
        # between the bounds that makes sure of, as far as the average player's allow.
        fails_from = 11 - CARELESS_FAILS[venue]
        lower, upper = {}, {}
        for lv in LEVELS:
            bl = b[lv]
            lower[lv], upper[lv] = bl["floor"], bl["cap"]
            # But the share asked stays within CARELESS_LEEWAY of the design's: where that is
            # not enough, the level's levers move.
            share = shares[(venue, lv)][1]
            if lv >= fails_from:
                most_pass = floor50((share + CARELESS_LEEWAY) * bl["strong"])
                lower[lv] = max(lower[lv], min(bl["cap"], most_pass, bl["careless_fails_above"]))
            else:
                least_pass = ceil50((share - CARELESS_LEEWAY) * bl["strong"])
                upper[lv] = min(upper[lv], max(bl["floor"], least_pass, bl["careless_passes_below"]))
        for lv in LEVELS:
            passes[lv] = max(min(passes[lv], upper[lv]), lower[lv])

        def asked(lv):
            return passes[lv] / b[lv]["strong"]

        def careless(lv):
            if passes[lv] >= b[lv]["careless_fails_above"]:
                return "fails"
            return "passes" if passes[lv] <= b[lv]["careless_passes_below"] else "chance"

        def lower_back():
            # From the finale back, no level asks more of a strong player than the next, and
            # its pass goal is at most the next one's over 0.97.
            for lv in reversed(LEVELS[:-1]):
                most_pass = min(floor50(asked(lv + 1) * b[lv]["strong"]),
                                floor50(passes[lv + 1] / 0.97))
                passes[lv] = max(min(passes[lv], most_pass), lower[lv])

        lower_back()
        # Where a lower bound held a level up, the levels after it are raised as far as their
        # upper bounds allow; then lowered again from the finale back.
        for lv in LEVELS[1:]:
            least = max(ceil50(asked(lv - 1) * b[lv]["strong"]), ceil50(0.97 * passes[lv - 1]))
            if passes[lv] < least:
                passes[lv] = min(least, upper[lv])
        lower_back()
        # No pass goal falls by more than 3 % inside the venue, whatever else gives way (the
        # bot test checks it).
        for lv in LEVELS[1:]:
            passes[lv] = max(passes[lv], ceil50(0.97 * passes[lv - 1]))

        for lv in LEVELS:
            p, bl = passes[lv], b[lv]
            if lv > 1 and p * 100 < passes[lv - 1] * 97:
                notes.append(f"{venue}.{lv}: pass {p} falls from {passes[lv - 1]}")
            if lv > 1 and asked(lv) < asked(lv - 1) - 0.005:
                notes.append(f"{venue}.{lv}: asks {asked(lv):.3f}, less than {asked(lv - 1):.3f}")
            if bl["floor"] > bl["cap"]:
                notes.append(f"{venue}.{lv}: plays itself or is too hard: floor {bl['floor']} "
                             f"above cap {bl['cap']}")
            elif not bl["floor"] <= p <= bl["cap"]:
                notes.append(f"{venue}.{lv}: pass {p} outside {bl['floor']} to {bl['cap']}")
            wanted = "fails" if lv >= fails_from else "passes"
            if careless(lv) != wanted:
                notes.append(f"{venue}.{lv}: the careless bot should be sure to {wanted[:-1]}: pass {p}, between "
                             f"{bl['careless_passes_below']} and {bl['careless_fails_above']}")
            expert = max(bl["expert_most"], ceil50(EXPERT_OVER_PASS * p))
            if expert < bl["expert_least"] or expert > bl["expert_most"]:
                # No sure goal: the one the most draws hold to, still a quarter above the pass.
                expert = max(bl["expert_split"], ceil50(EXPERT_OVER_PASS * p))
                notes.append(f"{venue}.{lv}: no sure expert goal: {bl['expert_least']} to "
                             f"{bl['expert_most']}, at least {ceil50(EXPERT_OVER_PASS * p)}; "
                             f"takes {expert}")
            goals[(venue, lv)] = (p, expert)
        verdicts = [careless(lv) for lv in LEVELS]
        notes.append(f"venue {venue}: careless fails surely {verdicts.count('fails')}, by "
                     f"chance {verdicts.count('chance')} (planned {fewest} to {most})")
    return goals, notes


def derive(folders, write):
    rows = read_records(folders)
    missing = [f"{v}.{n}" for v in VENUES for n in LEVELS if (v, n) not in rows]
    if missing:
        sys.exit(f"no tuning records for {', '.join(missing)}")
    lines, shares = design_table()
    goals, notes = rule(rows, shares)
    for (venue, level), (pass_goal, expert) in sorted(goals.items()):
        script = os.path.join(ROOT, f"assets/scripts/game{venue}.{level}.lua")
        text = open(script, encoding="utf-8").read()
        text, n = re.subn(r"goals = \{ \d+, \d+ \}", f"goals = {{ {pass_goal}, {expert} }}", text)
        if n != 1:
            sys.exit(f"{script}: no single goals line")
        if write:
            open(script, "w", encoding="utf-8").write(text)
        i = shares[(venue, level)][0]
        cells = lines[i].split("|")
        cells[8], cells[9] = f" {pass_goal} ", f" {expert} "
        lines[i] = "|".join(cells)
        row = rows[(venue, level)]
        strong = max(quantiles(row["perfect"])[1], quantiles(row["average"])[1])
        print(f"{venue}.{level:<3} share {shares[(venue, level)][1]:.2f} asks {pass_goal / strong:.2f}"
              f"  pass {pass_goal:5d} expert {expert:5d} | perfect {quantiles(row['perfect'])[:3]} "
              f"average {quantiles(row['average'])[:3]} careless {quantiles(row['careless'])[:3]}")
    for note in notes:
        print("note:", note)
    if write:
        open(README, "w", encoding="utf-8").write("\n".join(lines))


def measured(folders):
    """Writes into the design table the share each level's pass goal asks of a strong player
    on the evenings of the folders (fresh ones: the pass goal over the better of the perfect
    and the average bot's medians)."""
    rows = merge_records(folders)
    lines, shares = design_table()
    for (venue, level), (i, _) in shares.items():
        row = rows[(venue, level)]
        strong = max(quantiles(row["perfect"])[1], quantiles(row["average"])[1])
        cells = lines[i].split("|")
        cells[7] = f" {row['pass'] / strong:.2f} "
        lines[i] = "|".join(cells)
    open(README, "w", encoding="utf-8").write("\n".join(lines))


def merge_records(folders):
    """The evenings of every folder together (sets of one seed base each)."""
    merged = {}
    for folder in folders:
        for key, row in read_records([folder]).items():
            if key not in merged:
                merged[key] = row
            else:
                for bot in BOTS:
                    merged[key][bot] += row[bot]
    return merged


REACH_DRAWS, GRID = 4000, 50


def judged_draw(row, rng):
    """One draw of seven evenings a bot, as the judge reads it: each bot's quartiles, or None
    when the bots' order fails whatever the goals."""
    q = {bot: quantiles(rng.choices(row[bot], k=DRAW_SIZE)) for bot in BOTS}
    tolerance = 100 - ORDER_TOLERANCE_PERCENT
    if (q["perfect"][1] * 100 < q["average"][1] * tolerance or
            q["average"][1] * 100 < q["careless"][1] * tolerance):
        return None
    return q


def best_goals(draws, careless_passes):
    """The goals (multiples of GRID) that the most draws hold every check in, and how many.
    Each draw allows a rectangle of pass and expert goals; their overlaps are counted on a
    grid by two-dimensional differences."""
    top = max((max(q["perfect"][2], q["average"][0]) for q in draws if q), default=0) // GRID + 2
    count = [[0] * (top + 1) for _ in range(top + 1)]
    for q in draws:
        if not q:
            continue
        # The pass goal: above half the average median, at most its lower quartile, and on
        # the planned side of the careless median.
        low = q["average"][1] * 100 // (TRIVIAL_PERCENT * GRID) + 1
        high = q["average"][0] // GRID
        if careless_passes:
            high = min(high, q["careless"][1] // GRID)
        else:
            low = max(low, q["careless"][1] // GRID + 1)
        # The expert goal: above the careless upper quartile, at most the perfect one's.
        e_low, e_high = q["careless"][2] // GRID + 1, q["perfect"][2] // GRID
        if low > high or e_low > e_high:
            continue
        count[low][e_low] += 1
        count[high + 1][e_low] -= 1
        count[low][e_high + 1] -= 1
        count[high + 1][e_high + 1] += 1
    for i in range(top + 1):
        for j in range(1, top + 1):
            count[i][j] += count[i][j - 1]
    best = (0, 0, 0)
    for i in range(1, top + 1):
        for j in range(1, top + 1):
            count[i][j] += count[i - 1][j]
            if j >= EXPERT_OVER_PASS * i and count[i][j] > best[0]:
                best = (count[i][j], i * GRID, j * GRID)
    return best


def giving_way(draws, careless_passes, pass_goal, expert):
    """How often each check fails at the goals, in percent of the draws."""
    fails = {"bots' order": 0, "average fails": 0, "plays itself": 0, "careless verdict": 0,
             "careless reaches expert": 0, "expert out of reach": 0}
    for q in draws:
        if not q:
            fails["bots' order"] += 1
            continue
        fails["average fails"] += q["average"][0] < pass_goal
        fails["plays itself"] += q["average"][1] * 100 >= pass_goal * TRIVIAL_PERCENT
        fails["careless verdict"] += (q["careless"][1] < pass_goal) == careless_passes
        fails["careless reaches expert"] += q["careless"][2] >= expert
        fails["expert out of reach"] += q["perfect"][2] < expert
    shares = {name: round(100 * n / len(draws)) for name, n in fails.items()}
    return ", ".join(f"{name} {share}" for name, share in shares.items() if share)


def reach(folders):
    rng = random.Random(1)
    for (venue, level), row in sorted(merge_records(folders).items()):
        draws = [judged_draw(row, rng) for _ in range(REACH_DRAWS)]
        cells = [f"{venue}.{level:<3} {len(row['perfect']):3d} evenings"]
        for careless_passes in (True, False):
            held, pass_goal, expert = best_goals(draws, careless_passes)
            fails = giving_way(draws, careless_passes, pass_goal, expert) if held else ""
            cells.append(f"careless {'passes' if careless_passes else 'fails'} "
                         f"{100 * held / len(draws):5.1f} % at {pass_goal}/{expert} ({fails})")
        print("  ".join(cells))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    m = sub.add_parser("measure")
    m.add_argument("seeds", help="the seed set's base, or held-out")
    m.add_argument("records")
    m.add_argument("-n", type=int, default=21, help="evenings a bot")
    m.add_argument("-j", type=int, default=os.cpu_count())
    m.add_argument("--build", default=os.path.join(ROOT, "build/release"))
    m.add_argument("--only", help="the receptions to play, e.g. 1.5,1.6 (every one)")
    d = sub.add_parser("derive")
    d.add_argument("records", nargs="+")
    d.add_argument("--dry", action="store_true", help="print the goals, write nothing")
    sub.add_parser("measured").add_argument("records", nargs="+")
    sub.add_parser("reach").add_argument("records", nargs="+")
    args = parser.parse_args()
    if args.command == "measure":
        measure(args.seeds, args.n, args.j, args.records, args.build,
                args.only.split(",") if args.only else None)
    elif args.command == "derive":
        derive(args.records, not args.dry)
    elif args.command == "measured":
        measured(args.records)
    else:
        reach(args.records)


if __name__ == "__main__":
    main()
