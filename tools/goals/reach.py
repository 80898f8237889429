"""What goals can reach: for each reception, on the evenings of the folders together, the
largest share of random long runs (drawn with putting back) in which any pair of goals holds
every check of the design (design.py) that the goals decide, and the checks that give way
there. A reception below 95 % needs its levers moved: no goal rule can help it. It plays
nothing: the goals allowed by each run form a rectangle, counted over a grid by
two-dimensional differences."""
import random

import design
from records import JUDGED_BOTS

REACH_DRAWS, GRID = 4000, 50


def judged_draw(reception, venue, rng, size):
    """One long run as the design's checks read it (each bot's quantiles), or None when the
    bots' order fails whatever the goals."""
    player = design.judged_relaxed(venue)
    bots = JUDGED_BOTS + ((player,) if player else ())
    q = design.draw(reception, bots, rng, size)
    return q if design.in_order(q) else None


def best_goals(draws, venue, level):
    """The goals (multiples of GRID) that the most draws hold every check in, and how many:
    (held, pass goal, expert goal)."""
    top = max((max(q["perfect"][2], q["average"][1]) for q in draws if q), default=0) // GRID + 2
    count = [[0] * (top + 1) for _ in range(top + 1)]
    for q in draws:
        if not q:
            continue
        low, high = design.pass_goals_allowed(venue, level, q, GRID)
        e_low, e_high = design.expert_goals_allowed(q, GRID)
        low, e_low = max(low, 1), max(e_low, 1)
        high, e_high = min(high, top - 1), min(e_high, top - 1)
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
            if j * GRID >= design.EXPERT_OVER_PASS * i * GRID and count[i][j] > best[0]:
                best = (count[i][j], i * GRID, j * GRID)
    return best


def giving_way(draws, venue, level, pass_goal, expert):
    """How often each check fails at the goals, in percent of the draws."""
    fails = {"the bots' order": 0}
    for q in draws:
        if not q:
            fails["the bots' order"] += 1
            continue
        for check, held in design.reception_checks(venue, level, pass_goal, expert, q).items():
            fails[check] = fails.get(check, 0) + (not held)
    shares = {name: round(100 * n / len(draws)) for name, n in fails.items()}
    return ", ".join(f"{name} {share}" for name, share in shares.items() if share)


def reach(receptions, venues, levels, size):
    rng = random.Random(1)
    for (v, n), reception in sorted(receptions.items()):
        venue, level = venues[v], levels[(v, n)]
        draws = [judged_draw(reception, venue, rng, size) for _ in range(REACH_DRAWS)]
        held, pass_goal, expert = best_goals(draws, venue, level)
        fails = giving_way(draws, venue, level, pass_goal, expert) if held else ""
        print(f"{v}.{n:<3} {len(reception['average']):3d} evenings a bot: "
              f"{100 * held / len(draws):5.1f} % at {pass_goal}/{expert} ({fails})")
