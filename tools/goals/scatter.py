"""How many receptions a fresh long run loses to the scatter of fresh sets alone: long runs drawn
from every evening measured (put back), judged as the long run judges, with the goals as
written. A check that one long run misses is a fault of the reception's goals or levers where
such draws miss it often too; where they seldom do, that run's evenings were unlucky."""
import random

import curve
import design
from records import Reception

# Resampled runs a check is judged on in each drawn long run: fewer than the long run's own, as
# only the count of receptions missing a check is wanted.
RESAMPLES = 400


def fresh_set(receptions, goals, rng, evenings):
    """A long run drawn from the evenings measured: each bot's `evenings` drawn with putting
    back, under the goals as written."""
    drawn = {}
    for key, measured in receptions.items():
        reception = drawn[key] = Reception(*key, *goals[key])
        for bot, scores in measured.scores.items():
            for score in rng.choices(scores, k=evenings):
                reception.add(bot, 0, score, True)
    return drawn


def scatter(receptions, goals, venues, levels, sets, evenings):
    rng = random.Random(1)
    missing, checks_missed = [], {}
    for _ in range(sets):
        rows, venue_holds = curve.judge(fresh_set(receptions, goals, rng, evenings), venues,
                                        levels, {}, evenings, RESAMPLES)
        venues_missed = sum(any(share < design.HOLDS for share in holds.values())
                            for holds in venue_holds.values())
        missed = 0
        for (v, n), row in rows.items():
            weak = [check for check, share in row["held"].items() if share < design.HOLDS]
            missed += bool(weak)
            for check in weak:
                checks_missed[(v, n, check)] = checks_missed.get((v, n, check), 0) + 1
        missing.append(missed)
        print(f"a drawn long run: {missed} receptions and {venues_missed} venues miss a check",
              flush=True)
    missing.sort()
    print(f"receptions missing a check in {sets} drawn long runs of {evenings} evenings a bot: "
          f"{missing[0]} to {missing[-1]}, median {missing[(sets - 1) // 2]}")
    for (v, n, check), count in sorted(checks_missed.items(), key=lambda item: -item[1]):
        print(f"{v}.{n:<3} {check}: missed in {count} of {sets}")
