#!/usr/bin/env bash
# Remakes every image and animation of the game into assets/ (committed), with
# tools/art/manifest.csv and the contact sheets in tools/art/contact/. Needs a package a
# player's build does not: it is installed here when missing. Usage: tools/art/make_art.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/debian/install_missing.sh python3-cairo fonts-dejavu-core
/usr/bin/python3 tools/art/generate.py "$PWD"
