// The level's texts from the string table, by label: a label every level shows, and one a
// level may lack (its outro text, its introduction's picture), whose absence is no fault and
// is not logged. UI thread only.
#pragma once

#include "tvlib/core/TString.h"

// The string table's missing-text marker: what a missing label reads.
inline constexpr const char* kMissingLabelText = "#####";

// The label's text; the marker when the label is missing (logged) or there is no table.
TString LevelLabel(const TString& label);
// The label's text; the marker, unlogged, when the label is missing or there is no table.
TString OptionalLevelLabel(const TString& label);
