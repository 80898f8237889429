#!/usr/bin/env python3
"""The goal tool on records whose answer is known: bots that score alike every evening leave
every resampled run the same, so a check either holds in all runs or in none (reach); the
alarm's bound is crossed by a set of seven as often as it says; the pace search finds the
slowest pace that passes."""
import importlib.util
import os
import random
import sys
import tempfile
import unittest

TOOL = os.path.dirname(sys.argv.pop(1))
sys.path.insert(0, TOOL)
spec = importlib.util.spec_from_file_location("goals", os.path.join(TOOL, "goals.py"))
goals = importlib.util.module_from_spec(spec)
spec.loader.exec_module(goals)
import alarm  # noqa: E402
import curve  # noqa: E402
import design  # noqa: E402
import reach  # noqa: E402
import rule  # noqa: E402
from records import LEVELS, VENUES, Reception, merge_records  # noqa: E402

GARDEN = design.Venue(1, "garden", 8000, 2.5, 0, 2)
BARN = design.Venue(2, "barn", 6000, 2.0, 1, 4)


def write_record(folder, scores, venue=1):
    """A record of the venue's first reception whose bots score `scores[bot]` on every one of
    7 evenings."""
    lines = [f"reception {venue} 1 1000 2000"]
    for bot, score in scores.items():
        lines += [f"evening {bot} {1000101 + 1000 * k} {score} 1" for k in range(7)]
    with open(os.path.join(folder, f"story{venue}_1.txt"), "w", encoding="utf-8") as record:
        record.write("\n".join(lines) + "\n")


def reach_of(scores, venue, careless):
    with tempfile.TemporaryDirectory() as folder:
        write_record(folder, scores, venue.number)
        reception = merge_records([folder])[(venue.number, 1)]
    level = design.Level(1.5, careless, 0)
    draws = [reach.judged_draw(reception, venue, random.Random(k), 35) for k in range(20)]
    return reach.best_goals(draws, venue, level)


class ReachTest(unittest.TestCase):
    def test_verdicts_on_steady_bots(self):
        # The average bot at 3,000 and a margin of 1.5 (15 % either way): pass goals of
        # 1,750 to 2,350 keep the margin and keep the average player passing.
        cases = [
            # perfect, average, careless, the careless plan, relaxed, venue: runs held of 20
            ((4000, 3000, 1000), "fails", None, BARN, 20),
            ((4000, 3000, 2000), "fails", None, BARN, 20),   # a pass goal of 2,050 to 2,350
            ((4000, 3000, 2000), "passes", None, BARN, 20),  # 1,750 to 2,000
            ((4000, 3000, 2500), "fails", None, BARN, 0),    # above 2,350 the margin breaks
            ((4000, 3000, 2500), "either", None, BARN, 20),
            ((2000, 3000, 1000), "fails", None, BARN, 0),    # the perfect bot below the average
            ((3000, 3000, 3000), "either", None, BARN, 0),   # no expert goal between them
            ((2800, 3000, 1000), "fails", None, BARN, 20),   # an expert goal of 2,350 to 2,800
            ((4000, 3000, 1000), "fails", 2000, GARDEN, 20),  # the relaxed player passes below 2,000
            ((4000, 3000, 1000), "fails", 1500, GARDEN, 0),   # below 1,750 it does not
            ((4000, 3000, 1000), "fails", 1500, BARN, 20),    # beyond the garden it is not judged
        ]
        for (perfect, average, careless), plan, relaxed, venue, held in cases:
            with self.subTest(scores=(perfect, average, careless), plan=plan, relaxed=relaxed,
                              venue=venue.name):
                scores = {"perfect": perfect, "average": average, "careless": careless}
                if relaxed:
                    scores[design.relaxed(venue.pace_ms)] = relaxed
                self.assertEqual(reach_of(scores, venue, plan)[0], held)

    def test_the_lesson_venue_keeps_the_relaxed_player_above_half(self):
        scores = {"perfect": 4000, "average": 3000, "careless": 1000,
                  design.relaxed(GARDEN.pace_ms): 3000}
        self.assertEqual(reach_of(scores, GARDEN, "either")[0], 20)
        with tempfile.TemporaryDirectory() as folder:
            write_record(folder, dict(scores, **{design.relaxed(GARDEN.pace_ms): 900}))
            r = merge_records([folder])[(1, 1)]
            r.scores[design.relaxed(GARDEN.pace_ms)][:2] = [2500, 2500]
        q = design.draw(r, list(r.scores), random.Random(1), 7)
        checks = design.reception_checks(GARDEN, design.Level(1.5, "either", 0), 1900, 3500, q)
        self.assertFalse(checks["the relaxed player keeps half"])

    def test_goals_found_keep_every_check(self):
        held, pass_goal, expert = reach_of(
            {"perfect": 4000, "average": 3000, "careless": 1000}, BARN, "fails")
        self.assertTrue(1750 <= pass_goal <= 2350, pass_goal)
        self.assertTrue(1000 < expert <= 4000 and expert >= 1.25 * pass_goal, expert)


class VenueMarginTest(unittest.TestCase):
    def test_the_venue_catches_a_drift_its_receptions_let_through(self):
        design_margins = [1.6] * 10
        cases = [
            # each reception's measured margin over the design's, whether the venue holds
            ([1.0] * 10, True),
            ([1.14, 0.86] * 5, True),  # each strays far, the venue's median does not
            ([1.12] * 10, False),      # every reception within its band, all one way
            ([0.88] * 10, False),
        ]
        for shares, holds in cases:
            with self.subTest(shares=shares):
                measured = [m * s for m, s in zip(design_margins, shares)]
                self.assertTrue(all(abs(s - 1) <= design.MARGIN_TOLERANCE for s in shares))
                self.assertEqual(design.venue_margin_holds(design_margins, measured), holds)


class RuleTest(unittest.TestCase):
    def test_a_capped_goal_brings_the_goals_before_it_down(self):
        # Steady bots everywhere; the castle's fourth reception's average player scores 2,200,
        # so its pass goal may be at most 2,100 (97 % of it, rounded down to 50), below the
        # 2,400 the third one's margin of 1.25 asks. Rather than the fourth rising past its
        # cap to fall no more than 3 % from the third, the third comes down to 2,150 and the
        # second to 2,200.
        venues = {v: design.Venue(v, str(v), 8000 if v == 1 else 3000, 2.5 if v == 1 else 2.0,
                                  0, 10) for v in VENUES}
        levels = {(v, n): design.Level(1.25, "either", 0) for v in VENUES for n in LEVELS}
        receptions = {}
        for v in VENUES:
            for n in LEVELS:
                r = receptions[(v, n)] = Reception(v, n, 1000, 2000)
                average = 2200 if (v, n) == (5, 4) else 3000
                for k in range(7):
                    for bot, score in (("perfect", 4000), ("average", average),
                                       ("careless", 1000), ("relaxed8000", 3000)):
                        r.add(bot, k, score, True)
        goals, notes = rule.derive_goals(receptions, venues, levels)
        self.assertEqual([goals[(5, n)][0] for n in (2, 3, 4, 5)], [2200, 2150, 2100, 2400])
        self.assertFalse([note for note in notes if "cap" in note], notes)


class AlarmTest(unittest.TestCase):
    def test_a_set_of_seven_crosses_a_bound_as_often_as_it_says(self):
        rng = random.Random(3)
        smoothed = alarm.Smoothed([rng.gauss(3000, 300) for _ in range(35)])
        for quantile, lower in (("median", True), ("median", False), ("low", True)):
            k = alarm.ORDER[quantile]
            bound = smoothed.bound(k, 0.02, lower)
            crossed = 0
            for _ in range(20000):
                seven = sorted(rng.choice(smoothed.scores) + rng.gauss(0, smoothed.h)
                               for _ in range(7))
                crossed += seven[k - 1] < bound if lower else seven[k - 1] > bound
            with self.subTest(quantile=quantile, lower=lower):
                self.assertAlmostEqual(crossed / 20000, 0.02, delta=0.006)

    def test_fail_counts(self):
        counts = alarm.careless_fail_counts([0.5, 0.5, 1.0])
        self.assertEqual([round(c, 6) for c in counts], [0, 0.25, 0.5, 0.25])


class PaceTest(unittest.TestCase):
    def test_the_slowest_passing_pace(self):
        fastest, slowest = curve.PACES_MS[0], curve.PACES_MS[-1]
        cases = [
            # passes at, the venue's pace, the answer
            (lambda pace: False, 8000, None),
            (lambda pace: True, 8000, slowest),
            (lambda pace: pace <= 5000, 2000, 5000),
            (lambda pace: pace <= 5000, 9000, 5000),
            (lambda pace: pace == fastest, 8000, fastest),
            # Faster play that scores less: from a passing venue's pace, the slowest reached
            # without a fail; from a failing one, the first faster pace that passes.
            (lambda pace: 3000 <= pace <= 4000, 3000, 4000),
            (lambda pace: 3000 <= pace <= 4000, 8000, 4000),
            (lambda pace: pace in (2000, 4000), 2000, 2000),
        ]
        for passing, venue_pace, answer in cases:
            probed = []

            def passes(pace):
                probed.append(pace)
                return passing(pace)
            with self.subTest(answer=answer, venue_pace=venue_pace):
                self.assertEqual(curve.slowest_passing(passes, venue_pace), answer)
                self.assertEqual(probed[0], venue_pace)


if __name__ == "__main__":
    unittest.main()
