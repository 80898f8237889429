// The string table's texts for the game's screens.
#include "game/shell/StringLookup.h"

#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TStringTable.h"

TStringTable* GameStrings() {
  TPlatform* platform = TPlatform::GetInstance();
  return platform ? platform->GetStringTable() : nullptr;
}

TString LookUpString(const TString& label, const TString& argument) {
  TStringTable* table = GameStrings();
  // A missing platform or string table gives an empty text rather than the label, so callers such
  // as the broken-level message show nothing.
  return table ? table->GetString(label, argument) : TString();
}
