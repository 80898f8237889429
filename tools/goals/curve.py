"""The long run: the curve judged on many fresh evenings, outside the test command.

Every story reception is played by the three judged bots (`evenings` a bot, 35 by default, of
the seed set at a base the caller chooses), and by the relaxed player at the paces that find
the slowest at which it passes the reception (its median at or above the pass goal), the paces
walked from the venue's own; away from it, the evenings are played only until the verdict is
sure. Each check
of the design (design.py) is then judged on resampled long runs (as many evenings a bot, drawn
with putting back): it holds where it holds in 95 % of them. The table is printed, the plot
written, and the design table's measured columns (the average margin, the pace asked) filled.
"""
import os
import random
from concurrent.futures import ThreadPoolExecutor

import design
from play import play, play_all
from records import (JUDGED_BOTS, LEVELS, VENUES, quantiles, read_folder, read_record, record_path,
                     write_record)

# The relaxed player's paces, fastest first (ms between two decisions): the pace a reception
# asks is one of them, or faster than the first.
LONG_RUN_EVENINGS = 35
PACES_MS = (1500, 2000, 2500, 3000, 3500, 4000, 5000, 6000, 7000, 8000, 10000, 12000)
RESAMPLES = 2000


def pace_folder(records, pace_ms):
    return os.path.join(records, design.relaxed(pace_ms))


def relaxed_passes(build, base, evenings, records, venue, level, pace_ms, whole):
    """Whether the relaxed player's median at the pace over `evenings` reaches the pass goal.
    Its evenings are played in turn, unless its record holds them, until the verdict is sure
    (more than half of them on one side), or all of them where the `whole` set is wanted."""
    folder, bot = pace_folder(records, pace_ms), design.relaxed(pace_ms)
    path = record_path(folder, venue, level)
    majority = evenings // 2 + 1
    while True:
        reception = read_record(path)
        scores = reception[bot] if reception else []
        above = sum(score >= reception.pass_goal for score in scores) if reception else 0
        below = len(scores) - above
        wanted = evenings - len(scores) if whole else majority - max(above, below)
        if wanted <= 0:
            return above >= majority
        # The next evenings of the set, played into a folder of their own and added.
        chunk = os.path.join(folder, "next")
        play(build, venue, level, chunk, base, wanted, [bot], first=len(scores))
        played = read_record(record_path(chunk, venue, level))
        if reception:
            for evening in played.evenings:
                reception.add(*evening)
        write_record(path, reception or played)


def slowest_passing(passes, venue_pace_ms):
    """The pace a reception asks: from the venue's own pace (tried first: the design's checks
    read it), the grid walked one step at a time, slower while `passes(pace)`, or faster until
    it does (None: at no pace of the grid). Faster play does not always score more (the combos
    reward wishes that pile up: a castle reception passed at 3 s may fail at 2 s), so the grid
    is not halved: the answer is the slowest pace reached from the venue's without a fail
    between, or the first faster one that passes."""
    grid = sorted(set(PACES_MS) | {venue_pace_ms})
    i = grid.index(venue_pace_ms)
    if passes(grid[i]):
        while i + 1 < len(grid) and passes(grid[i + 1]):
            i += 1
        return grid[i]
    for pace in reversed(grid[:i]):
        if passes(pace):
            return pace
    return None


def find_paces(build, base, evenings, records, jobs, venues):
    """Each reception's pace asked, the receptions searched side by side."""
    work = [(v, n) for v in sorted(VENUES, reverse=True) for n in LEVELS]
    with ThreadPoolExecutor(jobs) as pool:
        found = pool.map(lambda r: slowest_passing(
            lambda pace: relaxed_passes(build, base, evenings, records, *r, pace,
                                        pace == venues[r[0]].pace_ms),
            venues[r[0]].pace_ms), work)
        return dict(zip(work, found))


def judge(receptions, venues, levels, paces, evenings, resamples=RESAMPLES):
    """Each reception's figures and the share of `resamples` resampled long runs each check holds
    in; each venue's careless count and margin likewise."""
    rng = random.Random(1)
    rows, venue_holds = {}, {}
    for v in VENUES:
        fails_drawn = [0] * resamples
        margins_drawn = [[] for _ in range(resamples)]
        for n in LEVELS:
            r = receptions[(v, n)]
            # The relaxed player at the venue's pace is shown everywhere, judged in the garden.
            bots = JUDGED_BOTS + (design.relaxed(venues[v].pace_ms),)
            held = {}
            for k in range(resamples):
                q = design.draw(r, bots, rng, evenings)
                for check, ok in design.reception_checks(venues[v], levels[(v, n)], r.pass_goal,
                                                         r.expert, q).items():
                    held[check] = held.get(check, 0) + ok
                fails_drawn[k] += q["careless"][1] < r.pass_goal
                margins_drawn[k].append(q["average"][1] / r.pass_goal)
            q = {bot: quantiles(r[bot]) for bot in bots if r[bot]}
            rows[(v, n)] = {"reception": r, "q": q, "pace": paces.get((v, n), "?"),
                            "held": {c: h / resamples for c, h in held.items()}}
        design_margins = [levels[(v, n)].margin for n in LEVELS]
        venue_holds[v] = {
            "the careless count": sum(design.careless_share_holds(venues[v], f)
                                      for f in fails_drawn) / resamples,
            "the margin": sum(design.venue_margin_holds(design_margins, m)
                              for m in margins_drawn) / resamples,
        }
    return rows, venue_holds


def pace_text(pace_ms):
    if pace_ms == "?":
        return "?"
    return f"{pace_ms / 1000:g} s" if pace_ms else f"< {PACES_MS[0] / 1000:g} s"


def print_table(rows, venue_holds, venues, levels):
    print("| level | pass | expert | perfect | average | careless | relaxed at the venue's pace |"
          " margin (design) | asked share | pace asked | checks below 95 % |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for v in VENUES:
        relaxed_bot = design.relaxed(venues[v].pace_ms)
        fails = 0
        for n in LEVELS:
            row = rows[(v, n)]
            r, q = row["reception"], row["q"]

            def cell(bot):
                if bot not in q:
                    return "-"
                low, median, high, _ = q[bot]
                return f"{median} ({low}-{high})"
            careless_fails = q["careless"][1] < r.pass_goal
            fails += careless_fails
            strong = max(q["perfect"][1], q["average"][1])
            weak = [f"{check} {100 * share:.0f} %" for check, share in row["held"].items()
                    if share < design.HOLDS]
            if r.unended:
                weak.insert(0, f"EVENINGS THAT DID NOT END: {r.unended}")
            print(f"| {v}.{n} | {r.pass_goal} | {r.expert} | {cell('perfect')} | "
                  f"{cell('average')} | {cell('careless')}{' fails' if careless_fails else ''} | "
                  f"{cell(relaxed_bot)} | {q['average'][1] / r.pass_goal:.2f} "
                  f"({levels[(v, n)].margin:.2f}) | {r.pass_goal / strong:.2f} | "
                  f"{pace_text(row['pace'])} | {'; '.join(weak) or 'all hold'} |")
        venue, holds = venues[v], venue_holds[v]
        measured = design.venue_margin([rows[(v, n)]["q"]["average"][1] /
                                        rows[(v, n)]["reception"].pass_goal for n in LEVELS])
        intended = design.venue_margin([levels[(v, n)].margin for n in LEVELS])
        print(f"venue {v} ({venue.name}, relaxed at {pace_text(venue.pace_ms)}): the careless "
              f"bot fails {fails} of 10 (planned {venue.fewest} to {venue.most}), the count holds "
              f"in {100 * holds['the careless count']:.1f} % of resampled runs; the venue's "
              f"margin {measured:.2f} (design {intended:.2f}) holds in "
              f"{100 * holds['the margin']:.1f} %")
    weak = sum(any(s < design.HOLDS for s in row["held"].values()) or row["reception"].unended > 0
               for row in rows.values())
    venues_holding = sum(all(h >= design.HOLDS for h in holds.values())
                         for holds in venue_holds.values())
    print(f"{len(rows) - weak} of {len(rows)} receptions hold every check in 95 % of resampled "
          f"runs; {venues_holding} of 5 venues their careless count and margin")


def write_plot(rows, venues, levels, path, title):
    """Each reception's bots as a share of its pass goal (medians, quartile bars), the design's
    average margin beside them; below, the pace each reception asks and the venue's."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    keys = [(v, n) for v in VENUES for n in LEVELS]
    x = range(len(keys))
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(16, 9), height_ratios=(3, 1), sharex=True)
    styles = [("perfect", "tab:green", -0.27), ("average", "tab:blue", -0.09),
              ("careless", "tab:red", 0.09), ("relaxed", "tab:purple", 0.27)]
    for bot, colour, shift in styles:
        xs, mids, lows, highs = [], [], [], []
        for i, key in enumerate(keys):
            name = design.relaxed(venues[key[0]].pace_ms) if bot == "relaxed" else bot
            q = rows[key]["q"].get(name)
            if not q:
                continue
            p = rows[key]["reception"].pass_goal
            xs.append(i + shift)
            mids.append(q[1] / p)
            lows.append((q[1] - q[0]) / p)
            highs.append((q[2] - q[1]) / p)
        label = "relaxed at the venue's pace" if bot == "relaxed" else bot
        top.errorbar(xs, mids, yerr=[lows, highs], fmt="o", ms=3, color=colour, label=label,
                     elinewidth=1, capsize=1.5)
    margins = [levels[key].margin for key in keys]
    top.step([i - 0.5 for i in x] + [len(keys) - 0.5], margins + margins[-1:], where="post",
             color="black", lw=1.5, label="the design's average margin")
    top.plot([i for i in x], [rows[k]["reception"].expert / rows[k]["reception"].pass_goal
                              for k in keys], "_", color="tab:green", ms=9, label="expert goal")
    top.axhline(1.0, color="grey", lw=1, ls="--")
    top.set_ylabel("score / pass goal")
    top.set_ylim(0, max(3.2, top.get_ylim()[1]))
    # The legends stand above their plots, clear of the venues' names and of the bars.
    top.legend(loc="lower center", bbox_to_anchor=(0.5, 1.0), fontsize=8, ncol=6, frameon=False)
    top.set_title(title, pad=22)
    for v in VENUES:
        for axis in (top, bottom):
            axis.axvline((v - 1) * 10 - 0.5, color="lightgrey", lw=1)
        top.text((v - 1) * 10 + 4.5, top.get_ylim()[1] * 0.97, venues[v].name, ha="center",
                 va="top", fontsize=9)
    asked = [rows[k]["pace"] for k in keys]
    bottom.bar([i for i in x], [(p or 0) / 1000 if p != "?" else 0 for p in asked],
               color="tab:purple", width=0.6, label="slowest pace the relaxed player passes at")
    bottom.step([i - 0.5 for i in x] + [len(keys) - 0.5],
                [venues[k[0]].pace_ms / 1000 for k in keys] + [venues[5].pace_ms / 1000],
                where="post", color="black", lw=1.5, label="the venue's pace")
    bottom.set_ylabel("seconds a decision")
    bottom.legend(loc="lower center", bbox_to_anchor=(0.5, 1.0), fontsize=8, ncol=2,
                  frameon=False)
    bottom.set_xticks(list(x), [f"{v}.{n}" for v, n in keys], rotation=90, fontsize=7)
    fig.tight_layout()
    fig.savefig(path, dpi=100)


def long_run(build, base, records, evenings, jobs, plot, write):
    lines, venues, levels = design.read_design()
    all_receptions = [(v, n) for v in VENUES for n in LEVELS]
    print(f"== the judged bots, {evenings} evenings a bot of base {base}", flush=True)
    play_all(build, all_receptions, records, base, evenings, jobs, skip_complete=True)
    print("== the pace each reception asks of the relaxed player", flush=True)
    paces = find_paces(build, base, evenings, records, jobs, venues)
    receptions = read_folder(records)
    for (v, n), r in receptions.items():
        # The relaxed player's evenings at the venue's pace join the judged bots'; an evening
        # that did not end at the venue's pace or a faster one counts against the reception.
        # Slower, a player can take longer than the cap (at 10 s a look the garden's later
        # receptions want about half an hour, their guests waiting their turn): that pace
        # fails the reception, and the soak looks for the guests it never reaches.
        for pace_ms in sorted(set(PACES_MS) | {venues[v].pace_ms}):
            player = read_record(record_path(pace_folder(records, pace_ms), v, n))
            if not player:
                continue
            if pace_ms <= venues[v].pace_ms:
                r.unended += player.unended
            if pace_ms == venues[v].pace_ms:
                bot = design.relaxed(pace_ms)
                for seed, score in zip(player.seeds[bot], player[bot]):
                    r.add(bot, seed, score, True)
    rows, venue_holds = judge(receptions, venues, levels, paces, evenings)
    print(f"== the long run on base {base}, {evenings} evenings a bot, each check on "
          f"{RESAMPLES} resampled runs")
    print_table(rows, venue_holds, venues, levels)
    write_plot(rows, venues, levels, plot,
               f"The story receptions on {evenings} fresh evenings a bot (base {base})")
    print(f"the plot: {plot}")
    if write:
        design.write_cells(lines, levels, lambda key: {
            design.MEASURED_MARGIN: f"{rows[key]['q']['average'][1] / rows[key]['reception'].pass_goal:.2f}",
            design.PACE_ASKED: pace_text(rows[key]["pace"])})
    return 0 if all(not row["reception"].unended for row in rows.values()) else 1
