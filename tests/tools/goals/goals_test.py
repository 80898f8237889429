#!/usr/bin/env python3
"""The goal tool's reach on records whose answer is known: bots that score alike every evening
leave every draw the same, so a verdict either holds in all draws or in none."""
import importlib.util
import os
import random
import sys
import tempfile
import unittest

spec = importlib.util.spec_from_file_location("goals", sys.argv.pop(1))
goals = importlib.util.module_from_spec(spec)
spec.loader.exec_module(goals)


def write_record(folder, scores):
    """A record of reception 1.1 whose bots score `scores[bot]` on every one of 7 evenings."""
    lines = ["reception 1 1 1000 2000"]
    for bot, score in scores.items():
        lines += [f"evening {bot} {1000101 + 1000 * k} {score} 1" for k in range(7)]
    with open(os.path.join(folder, "story1_1.txt"), "w", encoding="utf-8") as record:
        record.write("\n".join(lines) + "\n")


def reach_of(scores):
    with tempfile.TemporaryDirectory() as folder:
        write_record(folder, scores)
        row = goals.merge_records([folder])[(1, 1)]
    draws = [goals.judged_draw(row, random.Random(k)) for k in range(20)]
    return {passes: goals.best_goals(draws, passes) for passes in (True, False)}


class ReachTest(unittest.TestCase):
    def test_verdicts_on_steady_bots(self):
        cases = [
            # perfect, average, careless: (held with the careless passing, failing) of 20
            ((4000, 3000, 1000), (0, 20)),   # a pass goal above 1,500 fails the careless bot
            ((4000, 3000, 2000), (20, 20)),  # between 1,500 and 2,000 it passes; above, fails
            ((4000, 3000, 1550), (20, 20)),  # one goal lets it pass: 1,550
            ((4000, 3000, 3000), (20, 0)),   # as good as the average bot: it cannot fail
            ((2000, 3000, 1000), (0, 0)),    # the perfect bot below the average one
            ((3000, 3000, 3000), (0, 0)),    # no expert goal between careless and perfect
        ]
        for (perfect, average, careless), (held_passing, held_failing) in cases:
            with self.subTest(perfect=perfect, average=average, careless=careless):
                r = reach_of({"perfect": perfect, "average": average, "careless": careless})
                self.assertEqual((r[True][0], r[False][0]), (held_passing, held_failing))

    def test_goals_found_keep_every_check(self):
        held, pass_goal, expert = reach_of(
            {"perfect": 4000, "average": 3000, "careless": 1000})[False]
        self.assertTrue(1500 < pass_goal <= 3000, pass_goal)
        self.assertTrue(1000 < expert <= 4000 and expert >= 1.25 * pass_goal, expert)


if __name__ == "__main__":
    unittest.main()
