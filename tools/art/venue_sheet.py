"""The venues' contact sheet: one frame of play from each venue, drawn headless by the level
bot's frame test (venue_<name>.png in its folder), side by side in tools/art/contact/venues.png,
for judging the rooms at a glance.
Remake it:
    ctest --test-dir build/test -R VenueFrameTest
    /usr/bin/python3 tools/art/venue_sheet.py [FOLDER]   (FOLDER: build/test/tests/game/level)"""
import glob
import os
import sys

import cairo

import contact
from style import CREAM

HERE = os.path.dirname(os.path.abspath(__file__))
# Three frames to a row of the sheet.
CELL = 520


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        HERE, "..", "..", "build", "test", "tests", "game", "level")
    frames = sorted(glob.glob(os.path.join(folder, "venue_*.png")))
    if not frames:
        sys.exit("no venue_*.png in %s: run the venue frame test first" % folder)
    items = [(os.path.basename(p)[6:-4], cairo.ImageSurface.create_from_png(p)) for p in frames]
    out = os.path.join(HERE, "contact", "venues.png")
    contact.write(out, items, backgrounds=(CREAM,), max_cell=CELL)
    print("wrote %s (%d venues)" % (out, len(items)))


if __name__ == "__main__":
    main()
