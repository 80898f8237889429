"""The walk's contact sheet: every screen the walk through the game kept (walk_NN_<screen>.png
in the walk test's folder), in the walk's order with its name, on one page in
tools/art/contact/walk.png.
Usage: tools/art/walk_sheet.py [FOLDER]   (FOLDER: build/test/tests/game/main)"""
import glob
import os
import sys

import cairo

import contact
from style import CREAM

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        HERE, "..", "..", "build", "test", "tests", "game", "main")
    shots = sorted(glob.glob(os.path.join(folder, "walk_*.png")))
    if not shots:
        sys.exit("no walk_*.png in %s: run the walk test first" % folder)
    items = [(os.path.basename(p)[5:-4], cairo.ImageSurface.create_from_png(p)) for p in shots]
    out = os.path.join(HERE, "contact", "walk.png")
    contact.write(out, items, backgrounds=(CREAM,))
    print("wrote %s (%d screens)" % (out, len(items)))


if __name__ == "__main__":
    main()
