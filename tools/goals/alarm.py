"""The bot test's alarm: the bounds the held-out evenings' quantiles keep to while play stays
as it is (tests/game/level/bot/BotJudge.h reads them from tests/data/level/bot_alarm.txt).

The bot test plays seven held-out evenings a bot. Any change to play deals them anew, like a
fresh set of seven; the alarm is to stay green on nearly every such set while play is the same,
and go red when play changes. So each bound is set, from many fresh evenings, where a set of
seven falls beyond it by chance with a probability small enough that the whole alarm (every
bound of every reception and venue) holds in at least 98 % of fresh sets by the union bound. A
set of seven's quantile is an order statistic of seven evenings; its chance is read from the
evenings smoothed by a normal kernel as wide as one and a half times the bot's spread, so that
a bound lies well beyond the evenings measured: a bot's good and bad evenings stray further
than a long run shows (a careless evening that goes well, a castle evening the perfect bot
loses), and with the narrower kernel of the textbook (Silverman's) bounds set on one fresh set
of 35 evenings held in a quarter of the sets of seven drawn from another.
"""
import math
import os

from records import HELD_OUT_EVENINGS, JUDGED_BOTS, LEVELS, ROOT, VENUES, quantiles

ALARM = os.path.join(ROOT, "tests/data/level/bot_alarm.txt")
SET_SIZE = HELD_OUT_EVENINGS
# What chance of a red alarm on an unchanged game the bounds allow together.
FALSE_ALARM = 0.02
# The order statistics the bot test reads (BotRecord.cpp's QuantilesOf on seven): k-th of seven.
ORDER = {"low": (SET_SIZE - 1) // 4 + 1, "median": (SET_SIZE - 1) // 2 + 1,
         "high": (3 * (SET_SIZE - 1) + 3) // 4 + 1}
# The medians of every bot both ways, and the end that matters: the average player's bad
# evenings (a reception grown too hard shows there first). A reception grown too easy shows in
# the careless median from above; the careless player's upper quartile, the second best of
# seven evenings, is left unbounded, as one lucky evening in twenty moves it.
CHECKS = [("perfect", "median", True, True), ("average", "median", True, True),
          ("careless", "median", True, True), ("average", "low", True, False)]
# The smoothing kernel's width in the bot's spread (see above).
KERNEL_WIDTH = 1.5


class Smoothed:
    """A bot's evenings smoothed: the distribution function of one evening's score."""

    def __init__(self, scores):
        n = len(scores)
        mean = sum(scores) / n
        sd = math.sqrt(sum((s - mean) ** 2 for s in scores) / max(1, n - 1))
        q = quantiles(scores)
        spread = min(sd, (q[2] - q[0]) / 1.34) or sd
        # At least a hundredth of the score: a bot that scores alike every evening still
        # varies a little with any change.
        self.h = max(KERNEL_WIDTH * spread, 0.01 * mean, 10)
        self.scores = scores

    def cdf(self, x):
        return sum(0.5 * (1 + math.erf((x - s) / (self.h * math.sqrt(2))))
                   for s in self.scores) / len(self.scores)

    def below(self, x, k):
        """The chance that the k-th lowest of seven evenings is below x."""
        f = self.cdf(x)
        return sum(math.comb(SET_SIZE, j) * f ** j * (1 - f) ** (SET_SIZE - j)
                   for j in range(k, SET_SIZE + 1))

    def bound(self, k, alpha, lower):
        """The score the k-th lowest of seven falls below (lower) or above with chance alpha."""
        lo, hi = min(self.scores) - 12 * self.h, max(self.scores) + 12 * self.h
        for _ in range(60):
            mid = (lo + hi) / 2
            chance = self.below(mid, k) if lower else 1 - self.below(mid, k)
            if (chance > alpha) == lower:
                hi = mid
            else:
                lo = mid
        return int(math.floor(lo / 10)) * 10 if lower else int(math.ceil(hi / 10)) * 10


    def moments(self, k):
        """The mean and variance of the k-th lowest of seven evenings."""
        lo, hi = min(self.scores) - 8 * self.h, max(self.scores) + 8 * self.h
        steps = 600
        xs = [lo + (hi - lo) * i / steps for i in range(steps + 1)]
        below = [self.below(x, k) for x in xs]
        chances = [(b - a, (x + y) / 2) for a, b, x, y in zip(below, below[1:], xs, xs[1:])]
        mean = sum(p * x for p, x in chances)
        return mean, sum(p * (x - mean) ** 2 for p, x in chances)


def normal_quantile(alpha):
    """The z that a standard normal exceeds with chance alpha."""
    lo, hi = 0.0, 10.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if 0.5 * math.erfc(mid / math.sqrt(2)) > alpha:
            lo = mid
        else:
            hi = mid
    return hi


def careless_fail_counts(chances):
    """The distribution of how many receptions the careless player fails, from each one's
    chance."""
    counts = [1.0]
    for p in chances:
        counts = [(counts[c] if c < len(counts) else 0) * (1 - p) +
                  (counts[c - 1] * p if c > 0 else 0) for c in range(len(counts) + 1)]
    return counts


def bounds(receptions):
    """The alarm's lines from the receptions' evenings, and what they allow."""
    sides = (sum(lower + upper for _, _, lower, upper in CHECKS) * len(receptions) +
             2 * len(VENUES) * (1 + len(JUDGED_BOTS)))
    alpha = FALSE_ALARM / sides
    z = normal_quantile(alpha)
    lines, widths, widths_sum = [], [], []
    for venue in VENUES:
        fail_chances = []
        # Each bot's medians summed over the venue: a change of play that moves every reception
        # a little shows there, where one reception's seven evenings cannot show it.
        sums = {bot: [0.0, 0.0] for bot in JUDGED_BOTS}
        for level in LEVELS:
            r = receptions[(venue, level)]
            smoothed = {bot: Smoothed(r[bot]) for bot in JUDGED_BOTS}
            for bot, quantile, lower, upper in CHECKS:
                k = ORDER[quantile]
                low = smoothed[bot].bound(k, alpha, True) if lower else None
                high = smoothed[bot].bound(k, alpha, False) if upper else None
                lines.append(f"{venue}.{level} {bot} {quantile} "
                             f"{'-' if low is None else low} {'-' if high is None else high}")
                if low is not None and high is not None:
                    widths.append((high - low) / quantiles(r[bot])[1])
            for bot in JUDGED_BOTS:
                mean, variance = smoothed[bot].moments(ORDER["median"])
                sums[bot][0] += mean
                sums[bot][1] += variance
            # Scores are multiples of ten, goals of fifty: below the goal is at most 5 below.
            fail_chances.append(smoothed["careless"].below(r.pass_goal - 5, ORDER["median"]))
        counts = careless_fail_counts(fail_chances)
        fewest = max([c for c in range(len(counts)) if sum(counts[:c]) <= alpha] or [0])
        most = min(c for c in range(len(counts)) if sum(counts[c + 1:]) <= alpha)
        lines.append(f"venue {venue} careless-fails {fewest} {most}")
        for bot, (mean, variance) in sums.items():
            # Ten receptions' medians summed are near enough normal.
            spread = z * math.sqrt(variance)
            lines.append(f"venue {venue} {bot} median-sum {int(math.floor((mean - spread) / 10)) * 10} "
                         f"{int(math.ceil((mean + spread) / 10)) * 10}")
            widths_sum.append(2 * spread / mean)
    return lines, alpha, sorted(widths), sorted(widths_sum)


def write_alarm(receptions):
    lines, alpha, widths, widths_sum = bounds(receptions)
    # The seed sets' bases (BotEvenings.h: a set's evenings lie within a million of its base).
    bases = sorted({seed // 1000000 * 1000000 for r in receptions.values()
                    for seeds in r.seeds.values() for seed in seeds})
    evenings = min(len(r["average"]) for r in receptions.values())
    header = [
        "# The bot test's alarm (tests/game/level/bot/BotJudge.h): the bounds each story",
        "# reception's held-out quantiles keep to while play stays as it is, and the careless",
        "# player's fails in each venue. Written by tools/goals/goals.py alarm from the",
        f"# evenings of the seed bases {', '.join(f'{b:,}' for b in bases)}, {evenings} or more a bot:",
        f"# a set of seven fresh evenings crosses each bound by chance in {alpha:.1e}.",
        "# <venue>.<level> <bot> <quantile of seven> <lowest> <highest> (- for none)",
        "# venue <venue> careless-fails <fewest> <most>",
        "# venue <venue> <bot> median-sum <lowest> <highest>",
    ]
    with open(ALARM, "w", encoding="utf-8") as out:
        out.write("\n".join(header + lines) + "\n")
    middle = widths[len(widths) // 2]
    print(f"{len(lines)} lines, each bound crossed by chance in {alpha:.1e} of fresh sets; the "
          f"medians' bands span {100 * widths[0]:.0f} % to {100 * widths[-1]:.0f} % of the "
          f"median (half of them within {100 * middle:.0f} %); the venues' sums of medians "
          f"{100 * widths_sum[0]:.0f} % to {100 * widths_sum[-1]:.0f} %")
