// The level's texts from the string table.
#include "game/level/LevelLabels.h"

#include "game/shell/StringLookup.h"
#include "tvlib/core/TStringTable.h"

// Without a string table the marker is built here directly; with a table, GetString alone decides
// what a missing label reads.
TString LevelLabel(const TString& label) {
  TStringTable* strings = GameStrings();
  return strings ? strings->GetString(label) : TString(kMissingLabelText);
}

// Contains is checked first, so GetString is never asked for a label the table lacks.
TString OptionalLevelLabel(const TString& label) {
  TStringTable* strings = GameStrings();
  return strings && strings->Contains(label) ? strings->GetString(label)
                                             : TString(kMissingLabelText);
}
