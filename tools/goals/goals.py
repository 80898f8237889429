#!/usr/bin/env python3
"""Measures the story receptions with the level bots, judges the curve and sets the goals.

  goals.py measure BASE|held-out [-n EVENINGS] [-j N] [--only 1.5,1.6] [--relaxed] [--resume]
                   RECORDS
      plays every story reception (one bot-test process per reception, N at a time) on the
      evenings of the seed set at BASE (EVENINGS a bot, 21 by default) or on the held-out ones,
      writes each reception's record (every evening's seed and score) into the folder RECORDS
      and prints the bot test's rows; with --relaxed, the relaxed player at the garden's pace
      (the venue whose checks read it) instead, into RECORDS/relaxed<pace>; with --resume,
      only the receptions whose records RECORDS does not hold yet;
  goals.py curve BASE [-n EVENINGS] [-j N] [--plot PNG] [--write] RECORDS
      the long run (curve.py): every reception on EVENINGS fresh evenings a bot (35), the
      relaxed player's pace each asks, every check of the design on resampled runs; prints the
      table, writes the plot (RECORDS/curve.png), and with --write the design table's measured
      columns; plays only what RECORDS does not hold yet;
  goals.py derive [--dry] [--together] RECORDS...
      sets every reception's goals (a later folder's record of a reception replaces an
      earlier one's; with --together, the folders' evenings of a reception count together, as
      sets of several bases played on the same game) from the tuning records by the design's
      rule (rule.py), writing them into the level scripts and the README's design table, and
      names each level where a check cannot hold with room (its levers must move: guests, gaps,
      patience, wishes);
  goals.py reach [--size K] RECORDS...
      for each reception, on the evenings of the folders together, the largest share of random
      runs of K evenings a bot (35) that any goals hold every check of the design in, and the
      checks that give way there (reach.py);
  goals.py scatter [--sets S] [--size K] RECORDS...
      how many receptions S long runs of K evenings a bot (20 and 35), drawn from the folders'
      evenings together with the goals as written, miss a check in: what the scatter of fresh
      sets alone costs a long run (scatter.py);
  goals.py alarm RECORDS...
      sets the bot test's alarm from the fresh evenings of the folders together (alarm.py).

A folder's relaxed player is read from RECORDS/relaxed<pace>. The tuning pool is the set at base
1000000, 21 evenings a bot (BotEvenings.h); the alarm's share of fresh sets is bot_draws
(tests/game/level/bot/BotDraws.cpp). Run from the repository's root after building the optimised
tests (build/release).
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import alarm  # noqa: E402
import curve  # noqa: E402
import design  # noqa: E402
import reach  # noqa: E402
import rule  # noqa: E402
import scatter  # noqa: E402
from play import play_all  # noqa: E402
from records import LEVELS, ROOT, VENUES, latest_records, merge_records, quantiles  # noqa: E402


def with_relaxed(receptions, folders, venues):
    """The receptions with the relaxed player's evenings at the venue's pace from each folder's
    relaxed<pace> beside them."""
    for v in VENUES:
        bot = design.relaxed(venues[v].pace_ms)
        players = merge_records([os.path.join(f, bot) for f in folders])
        for key, player in players.items():
            if key in receptions and key[0] == v:
                for seed, score in zip(player.seeds[bot], player[bot]):
                    receptions[key].add(bot, seed, score, True)
    return receptions


def derive(folders, together, write):
    lines, venues, levels = design.read_design()
    records = merge_records(folders) if together else latest_records(folders)
    receptions = with_relaxed(records, folders, venues)
    missing = [f"{v}.{n}" for v in VENUES for n in LEVELS if (v, n) not in receptions]
    if missing:
        sys.exit(f"no tuning records for {', '.join(missing)}")
    goals, notes = rule.derive_goals(receptions, venues, levels)
    for (venue, level), (pass_goal, expert) in sorted(goals.items()):
        script = os.path.join(ROOT, f"assets/scripts/game{venue}.{level}.lua")
        text = open(script, encoding="utf-8").read()
        text, n = re.subn(r"goals = \{ \d+, \d+ \}", f"goals = {{ {pass_goal}, {expert} }}", text)
        if n != 1:
            sys.exit(f"{script}: no single goals line")
        if write:
            open(script, "w", encoding="utf-8").write(text)
        r = receptions[(venue, level)]
        average = quantiles(r["average"])
        print(f"{venue}.{level:<3} margin {levels[(venue, level)].margin:.2f} asks "
              f"{average[1] / pass_goal:.2f}  pass {pass_goal:5d} expert {expert:5d} | perfect "
              f"{quantiles(r['perfect'])[:3]} average {average[:3]} careless "
              f"{quantiles(r['careless'])[:3]}")
    for note in notes:
        print("note:", note)
    if write:
        design.write_cells(lines, levels, lambda key: {design.PASS: goals[key][0],
                                                       design.EXPERT: goals[key][1]})


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    build = os.path.join(ROOT, "build/release")
    m = sub.add_parser("measure")
    m.add_argument("seeds", help="the seed set's base, or held-out")
    m.add_argument("records")
    m.add_argument("-n", type=int, default=21, help="evenings a bot")
    m.add_argument("-j", type=int, default=os.cpu_count())
    m.add_argument("--build", default=build)
    m.add_argument("--only", help="the receptions to play, e.g. 1.5,1.6 (every one)")
    m.add_argument("--relaxed", action="store_true",
                   help="the relaxed player at each venue's pace instead of the judged bots")
    m.add_argument("--resume", action="store_true",
                   help="play only what RECORDS does not hold yet")
    c = sub.add_parser("curve")
    c.add_argument("seeds", type=int, help="the fresh seed set's base")
    c.add_argument("records")
    c.add_argument("-n", type=int, default=curve.LONG_RUN_EVENINGS, help="evenings a bot")
    c.add_argument("-j", type=int, default=os.cpu_count())
    c.add_argument("--build", default=build)
    c.add_argument("--plot", help="the plot's file (RECORDS/curve.png)")
    c.add_argument("--write", action="store_true", help="fill the design table's measured columns")
    d = sub.add_parser("derive")
    d.add_argument("records", nargs="+")
    d.add_argument("--dry", action="store_true", help="print the goals, write nothing")
    d.add_argument("--together", action="store_true",
                   help="count the folders' evenings together (sets of one game)")
    r = sub.add_parser("reach")
    r.add_argument("records", nargs="+")
    r.add_argument("--size", type=int, default=rule.LONG_RUN, help="evenings a bot a run")
    s = sub.add_parser("scatter")
    s.add_argument("records", nargs="+")
    s.add_argument("--sets", type=int, default=20, help="long runs drawn")
    s.add_argument("--size", type=int, default=curve.LONG_RUN_EVENINGS, help="evenings a bot a run")
    sub.add_parser("alarm").add_argument("records", nargs="+")
    args = parser.parse_args()
    if args.command == "measure":
        only = args.only.split(",") if args.only else None
        receptions = [(v, n) for v in VENUES for n in LEVELS if not only or f"{v}.{n}" in only]
        if not args.relaxed:
            play_all(args.build, receptions, args.records, args.seeds, args.n, args.j,
                     skip_complete=args.resume)
            return 0
        _, venues, _ = design.read_design()
        for v in VENUES:
            bot = design.judged_relaxed(venues[v])
            if not bot:
                continue
            play_all(args.build, [r for r in receptions if r[0] == v],
                     os.path.join(args.records, bot), args.seeds, args.n, args.j, [bot],
                     skip_complete=args.resume)
    elif args.command == "curve":
        plot = args.plot or os.path.join(args.records, "curve.png")
        return curve.long_run(args.build, args.seeds, args.records, args.n, args.j, plot,
                              args.write)
    elif args.command == "derive":
        derive(args.records, args.together, not args.dry)
    elif args.command == "reach":
        _, venues, levels = design.read_design()
        receptions = with_relaxed(merge_records(args.records), args.records, venues)
        reach.reach(receptions, venues, levels, args.size)
    elif args.command == "scatter":
        lines, venues, levels = design.read_design()
        receptions = with_relaxed(merge_records(args.records), args.records, venues)
        scatter.scatter(receptions, design.written_goals(lines, levels), venues, levels,
                        args.sets, args.size)
    else:
        alarm.write_alarm(merge_records(args.records))
    return 0


if __name__ == "__main__":
    sys.exit(main())
