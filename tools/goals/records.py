"""The bot test's records of the story receptions (tests/game/level/bot/BotRecord.h) as the goal
tool reads them: each reception's goals and every bot's evenings, by the bot's name."""
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
VENUES, LEVELS = range(1, 6), range(1, 11)
# The bots the bot test plays and judges; others (the relaxed player at a pace) are measured.
JUDGED_BOTS = ("perfect", "average", "careless")
# The bot test's held-out evenings a bot (StoryReceptionTest.cpp), whatever is asked of a set.
HELD_OUT_EVENINGS = 7


class Reception:
    """One story reception's goals and evenings: `scores[bot]` the bot's scores, in the
    record's order; `seeds[bot]` their seeds; `evenings` each as (bot, seed, score, ended)."""

    def __init__(self, venue, level, pass_goal, expert):
        self.venue, self.level = venue, level
        self.pass_goal, self.expert = pass_goal, expert
        self.scores, self.seeds, self.evenings = {}, {}, []
        self.unended = 0

    def add(self, bot, seed, score, ended):
        self.scores.setdefault(bot, []).append(score)
        self.seeds.setdefault(bot, []).append(seed)
        self.evenings.append((bot, seed, score, ended))
        self.unended += not ended

    def __getitem__(self, bot):
        return self.scores.get(bot, [])


def quantiles(scores):
    """Lower quartile, median, upper quartile and best, as the bot test reads them."""
    s = sorted(scores)
    n = len(s)
    return [s[(n - 1) // 4], s[(n - 1) // 2], s[(3 * (n - 1) + 3) // 4], s[n - 1]]


def record_path(folder, venue, level):
    return os.path.join(folder, f"story{venue}_{level}.txt")


def read_record(path):
    """The reception of one record, or None where there is none."""
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as record:
        lines = record.read().split("\n")
    head = lines[0].split()
    reception = Reception(int(head[1]), int(head[2]), int(head[3]), int(head[4]))
    for line in lines[1:]:
        if line:
            _, bot, seed, score, ended = line.split()
            reception.add(bot, int(seed), int(score), ended == "1")
    return reception


def write_record(path, reception):
    """The reception's record as the bot test writes it."""
    lines = [f"reception {reception.venue} {reception.level} {reception.pass_goal} "
             f"{reception.expert}"]
    lines += [f"evening {bot} {seed} {score} {int(ended)}"
              for bot, seed, score, ended in reception.evenings]
    with open(path, "w", encoding="utf-8") as record:
        record.write("\n".join(lines) + "\n")


def read_folder(folder):
    """Every reception's record in the folder: {(venue, level): Reception}."""
    found = {}
    for venue in VENUES:
        for level in LEVELS:
            reception = read_record(record_path(folder, venue, level))
            if reception:
                found[(venue, level)] = reception
    return found


def latest_records(folders):
    """Every reception's record, a later folder's replacing an earlier one's (a reception
    measured again after its levers moved)."""
    found = {}
    for folder in folders:
        found.update(read_folder(folder))
    return found


def merge_records(folders):
    """The evenings of every folder together (sets of one seed base each), under the goals of
    the first folder that holds the reception."""
    merged = {}
    for folder in folders:
        for key, reception in read_folder(folder).items():
            if key not in merged:
                merged[key] = reception
                continue
            for evening in reception.evenings:
                merged[key].add(*evening)
    return merged


def evening_seed(base, venue, level, k):
    """The k-th evening of the set at `base` on a level, or of the held-out ones
    (BotEvenings.h)."""
    if base == "held-out":
        return 500000 + k * 7919 + venue * 100 + level
    return int(base) + k * 1000 + venue * 100 + level
