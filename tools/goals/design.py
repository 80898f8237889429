"""The design's curve as the scripts' README states it (assets/scripts/README.md, "Intended
difficulty" and "The story receptions"), and its checks on the bots' evenings: what the long
run (curve.py), the goal rule and the reach judge."""
import math
import os
import re
import statistics
from dataclasses import dataclass

from records import ROOT, quantiles

README = os.path.join(ROOT, "assets/scripts/README.md")

# A stronger bot's median may fall this far below a weaker one's (as the bot test allowed).
ORDER_TOLERANCE = 0.08
# The expert goal stands at least this far above the pass goal (TheGoalsRiseThroughEachVenue).
EXPERT_OVER_PASS = 1.25
# The average bot's median over the pass goal keeps within this share of the design's margin.
# A median of 35 evenings strays 2 to 5 % (one standard deviation) from one fresh set to the
# next, most in the garden and the barn; a band that holds in 95 % of the runs drawn from a
# fresh set leaves room for two of those strays in the set and two in the runs drawn from it.
MARGIN_TOLERANCE = 0.15
# Each venue's margin, the median of its receptions' (ten medians stray far less than one),
# keeps within this share of the design's, so the long run shows the margin falling venue by
# venue.
VENUE_MARGIN_TOLERANCE = 0.10
# The garden, where a new player learns the room.
LESSON_VENUE = 1
# A check of the design holds when it holds in this share of resampled long runs.
HOLDS = 0.95


@dataclass
class Venue:
    number: int
    name: str
    pace_ms: int  # the relaxed player passes the venue's receptions at this pace
    trivial: float  # a reception plays itself where the average median reaches this many passes
    fewest: int  # the careless player fails this many of the venue's receptions, or more
    most: int


@dataclass
class Level:
    margin: float  # the average bot's median over the pass goal
    careless: str  # "passes", "fails", or "either" (the venue's count alone)
    line: int  # the design table's line


def read_design():
    """The README's lines, {venue: Venue} and {(venue, level): Level}."""
    lines = open(README, encoding="utf-8").read().split("\n")
    venues, levels = {}, {}
    start = lines.index("## Intended difficulty")
    end = lines.index("## The long run on fresh evenings")
    venue_row = re.compile(r"^\| (\w+) \| ([\d.]+) s \| ([\d.]+) \| (\d+) to (\d+) \|$")
    level_row = re.compile(r"^\| (\d)\.(\d+) \|")
    for i in range(start, end):
        m = venue_row.match(lines[i])
        if m:
            venues[len(venues) + 1] = Venue(len(venues) + 1, m.group(1), round(float(m.group(2)) * 1000),
                                            float(m.group(3)), int(m.group(4)), int(m.group(5)))
        m = level_row.match(lines[i])
        if m:
            cells = [c.strip() for c in lines[i].split("|")]
            levels[(int(m.group(1)), int(m.group(2)))] = Level(float(cells[6]), cells[7], i)
    return lines, venues, levels


def write_cells(lines, levels, cells_of):
    """Writes the design table's cells of each level: `cells_of(key)` gives {column: text}
    (columns counted as the table's, the level's own being 1)."""
    for key, level in levels.items():
        cells = lines[level.line].split("|")
        for column, text in cells_of(key).items():
            cells[column] = f" {text} "
        lines[level.line] = "|".join(cells)
    open(README, "w", encoding="utf-8").write("\n".join(lines))


# The design table's columns the tools write.
MEASURED_MARGIN, PACE_ASKED, PASS, EXPERT = 8, 9, 10, 11


def written_goals(lines, levels):
    """The goals the design table holds (as `derive` writes them with the level scripts'):
    {(venue, level): (pass, expert)}."""
    goals = {}
    for key, level in levels.items():
        cells = lines[level.line].split("|")
        goals[key] = (int(cells[PASS]), int(cells[EXPERT]))
    return goals


def relaxed(pace_ms):
    """The relaxed bot's name at a pace (BotSkill.h)."""
    return f"relaxed{pace_ms}"


def judged_relaxed(venue):
    """The relaxed player whose evenings the checks read at a venue, or None: the garden's, where
    a new player learns the room at a relaxed pace. Elsewhere the pace each reception asks is
    measured beside the venue's, not judged: a bot that does one thing a look is no measure of
    the busier rooms, where it scores less at some faster paces than at slower ones."""
    return relaxed(venue.pace_ms) if venue.number == LESSON_VENUE else None


def draw(reception, bots, rng, size):
    """Each bot's quantiles on `size` of its evenings drawn at random (put back: a fresh set of
    evenings varies as much as that)."""
    return {bot: quantiles(rng.choices(reception[bot], k=size)) for bot in bots
            if reception[bot]}


def reception_checks(venue, level, pass_goal, expert, q):
    """Whether each check of the design holds on one set of evenings (`q`: each bot's
    quantiles): {check: held}. The relaxed player's checks are made where it played at the
    venue's pace."""
    perfect, average, careless = q["perfect"], q["average"], q["careless"]
    checks = {
        "the average player passes": average[0] >= pass_goal,
        "it does not play itself": average[1] < venue.trivial * pass_goal,
        "the average margin": abs(average[1] / pass_goal - level.margin) <=
        MARGIN_TOLERANCE * level.margin,
        "the careless bot stays below expert": careless[2] < expert,
        "the perfect median reaches expert": perfect[1] >= expert,
        "the bots' order": in_order(q),
    }
    if level.careless != "either":
        checks[f"the careless bot {level.careless}"] = \
            (careless[1] < pass_goal) == (level.careless == "fails")
    player = q.get(judged_relaxed(venue))
    if player:
        # Where a new player learns the game, a relaxed one passes and never collapses.
        checks["the relaxed player passes"] = player[1] >= pass_goal
        checks["the relaxed player keeps half"] = 2 * player[0] >= pass_goal
    return checks


def pass_goals_allowed(venue, level, q, grid):
    """The pass goals (multiples of `grid`, as (first, last) in its units; first > last for none)
    at which the checks on the pass goal hold on one set: the same rules as reception_checks."""
    average, careless = q["average"], q["careless"]
    first = max(math.floor(average[1] / venue.trivial / grid) + 1,
                math.ceil(average[1] / (level.margin * (1 + MARGIN_TOLERANCE)) / grid))
    last = min(average[0] // grid,
               math.floor(average[1] / (level.margin * (1 - MARGIN_TOLERANCE)) / grid))
    if level.careless == "fails":
        first = max(first, careless[1] // grid + 1)
    elif level.careless == "passes":
        last = min(last, careless[1] // grid)
    player = q.get(judged_relaxed(venue))
    if player:
        last = min(last, player[1] // grid, 2 * player[0] // grid)
    return first, last


def expert_goals_allowed(q, grid):
    """The expert goals (multiples of `grid`, as (first, last) in its units) at which the checks
    on it hold on one set: above the careless bot's upper quartile, at most the perfect median."""
    return q["careless"][2] // grid + 1, q["perfect"][1] // grid


def in_order(q):
    """The bots' order, whatever the goals."""
    perfect, average, careless = q["perfect"][1], q["average"][1], q["careless"][1]
    return (perfect >= (1 - ORDER_TOLERANCE) * average and
            average >= (1 - ORDER_TOLERANCE) * careless)


def careless_share_holds(venue, fails):
    return venue.fewest <= fails <= venue.most


def venue_margin(margins):
    """A venue's margin: the median of its receptions' (the design's, or the measured)."""
    return statistics.median(margins)


def venue_margin_holds(design_margins, measured_margins):
    intended = venue_margin(design_margins)
    return abs(venue_margin(measured_margins) - intended) <= VENUE_MARGIN_TOLERANCE * intended
