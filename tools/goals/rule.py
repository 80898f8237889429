"""The goal rule: every story reception's goals from the tuning pool, by the design's curve
(design.py, the scripts' README "Goals").

The design is judged on long runs of fresh evenings (curve.py), so each bound a check sets on
a goal is read from random long runs drawn from the pool's evenings (put back), at the draws'
2nd or 98th percentile, with 3 % more room beyond it. The pass goal aims at the average bot's
median over the level's margin; the checks that keep players passing (the average player, the
relaxed one at the garden's pace) cap it, the checks that keep it from playing itself, the
margin's band and the careless plan hold it up; where they cross, the players' caps win and the
level is named: its levers must move.
"""
import math
import random

import design
from records import JUDGED_BOTS, LEVELS, VENUES, quantiles

DRAWS, EDGE, ROOM = 2000, 0.02, 0.03
# The evenings a bot of the long run that judges the design.
LONG_RUN = 35


def floor50(x):
    return int(math.floor(x / 50.0 + 1e-9)) * 50


def ceil50(x):
    return int(math.ceil(x / 50.0 - 1e-9)) * 50


def at(sorted_values, p):
    return sorted_values[min(len(sorted_values) - 1, int(p * len(sorted_values)))]


def spread(reception, bots, rng):
    """Each bot's quantiles (low, median, high) over random long runs drawn from its evenings:
    {bot: [lows, medians, highs]}, each sorted."""
    out = {}
    for bot in bots:
        qs = [quantiles(rng.choices(reception[bot], k=LONG_RUN))[:3] for _ in range(DRAWS)]
        out[bot] = [sorted(q[i] for q in qs) for i in range(3)]
    return out


def best_split(below, above):
    """The goal (a multiple of 50) that the most draws hold to on both sides: `below`'s value
    under it and `above`'s at or over it (each list sorted, one value a draw)."""
    best, chance = 0, -1.0
    for goal in range(floor50(below[0]), ceil50(above[-1]) + 50, 50):
        held = (sum(v < goal for v in below) / len(below)) * \
               (sum(v >= goal for v in above) / len(above))
        if held > chance:
            best, chance = goal, held
    return best


def limits(venue, level, d, player):
    """What each check allows the pass goal on the pool's long runs: ({check: least},
    {check: most}), the players' caps named in the second."""
    low, median = d["average"][0], d["average"][1]
    m, tolerance = level.margin, design.MARGIN_TOLERANCE
    least = {
        "it does not play itself": ceil50((1 + ROOM) * at(median, 1 - EDGE) / venue.trivial),
        "the average margin": ceil50(at(median, 1 - EDGE) / (m * (1 + tolerance))),
    }
    most = {
        "the average player passes": floor50((1 - ROOM) * at(low, EDGE)),
        "the average margin": floor50(at(median, EDGE) / (m * (1 - tolerance))),
    }
    careless = d["careless"][1]
    if level.careless == "fails":
        least["the careless bot fails"] = ceil50((1 + ROOM) * at(careless, 1 - EDGE))
    elif level.careless == "passes":
        most["the careless bot passes"] = floor50((1 - ROOM) * at(careless, EDGE))
    if player in d:
        most["the relaxed player passes"] = floor50((1 - ROOM) * at(d[player][1], EDGE))
        most["the relaxed player keeps half"] = floor50((1 - ROOM) * 2 * at(d[player][0], EDGE))
    return least, most


# The caps that keep players passing win where the bounds cross.
PLAYERS_CAPS = ("the average player passes", "the relaxed player passes",
                "the relaxed player keeps half")


def derive_goals(receptions, venues, levels):
    """The goals of every reception from the pool's receptions, and notes on what cannot hold."""
    rng = random.Random(1)
    goals, notes = {}, []
    for v in VENUES:
        venue = venues[v]
        player = design.judged_relaxed(venue)
        passes, spreads, caps = {}, {}, {}
        for n in LEVELS:
            r, level = receptions[(v, n)], levels[(v, n)]
            bots = JUDGED_BOTS + ((player,) if player and r[player] else ())
            d = spreads[n] = spread(r, bots, rng)
            if player and player not in d:
                notes.append(f"{v}.{n}: no evenings of {player} in the pool: its checks unset")
            least, most = limits(venue, level, d, player)
            target = floor50(quantiles(r["average"])[1] / level.margin)
            lower, upper = max(least.values()), min(most.values())
            caps[n] = min(most[c] for c in most if c in PLAYERS_CAPS)
            if lower > upper:
                crossed = [f"{c} at least {x}" for c, x in least.items() if x > upper] + \
                          [f"{c} at most {x}" for c, x in most.items() if x < lower]
                notes.append(f"{v}.{n}: the bounds cross: {', '.join(crossed)}")
                passes[n] = min(max(target, lower), caps[n])
            else:
                passes[n] = min(max(target, lower), upper)
        # No pass goal falls by more than 3 % inside the venue (the bot test checks it): the goals
        # before one whose players' cap would not let it rise so far come down first (the caps
        # carried back), then the later ones rise.
        for n in reversed(LEVELS[:-1]):
            caps[n] = min(caps[n], floor50(caps[n + 1] / 0.97))
            passes[n] = min(passes[n], caps[n])
        for n in LEVELS[1:]:
            least_pass = ceil50(0.97 * passes[n - 1])
            if passes[n] < least_pass:
                if least_pass > caps[n]:
                    notes.append(f"{v}.{n}: pass {least_pass}, to fall no more than 3 % from "
                                 f"{passes[n - 1]}, is above the players' cap {caps[n]}")
                passes[n] = least_pass
        for n in LEVELS:
            d, p = spreads[n], passes[n]
            least = max(ceil50(design.EXPERT_OVER_PASS * p),
                        ceil50((1 + ROOM) * at(d["careless"][2], 1 - EDGE)))
            most = floor50((1 - ROOM) * at(d["perfect"][1], EDGE))
            expert = most
            if most < least:
                expert = max(best_split(d["careless"][2], d["perfect"][1]),
                             ceil50(design.EXPERT_OVER_PASS * p))
                notes.append(f"{v}.{n}: no sure expert goal: at least {least}, the perfect "
                             f"median reaches {most}; takes {expert}")
            goals[(v, n)] = (p, expert)
        sure = sum(p >= ceil50((1 + ROOM) * at(spreads[n]["careless"][1], 1 - EDGE))
                   for n, p in passes.items())
        chance = sum(floor50((1 - ROOM) * at(spreads[n]["careless"][1], EDGE)) < p <
                     ceil50((1 + ROOM) * at(spreads[n]["careless"][1], 1 - EDGE))
                     for n, p in passes.items())
        notes.append(f"venue {v}: the careless bot fails surely {sure}, by chance {chance} "
                     f"(planned {venue.fewest} to {venue.most})")
    return goals, notes
