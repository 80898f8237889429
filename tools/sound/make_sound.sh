#!/usr/bin/env bash
# Remakes every sound of the game into assets/audio/ (committed), with tools/sound/manifest.csv
# and tools/sound/loudness.txt. Needs packages a player's build does not: they are installed
# here when missing. Usage: tools/sound/make_sound.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/debian/install_missing.sh fluidsynth fluid-soundfont-gm vorbis-tools python3-numpy python3-scipy
rm -rf assets/audio
/usr/bin/python3 tools/sound/generate.py "$PWD"
