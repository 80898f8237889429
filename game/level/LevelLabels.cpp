// The level's texts from the string table.
#include "game/level/LevelLabels.h"

#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TStringTable.h"

namespace {

TStringTable* Strings() {
  TPlatform* platform = TPlatform::GetInstance();
  return platform ? platform->GetStringTable() : nullptr;
}

}  // namespace

TString LevelLabel(const TString& label) {
  TStringTable* strings = Strings();
  return strings ? strings->GetString(label) : TString(kMissingLabelText);
}

TString OptionalLevelLabel(const TString& label) {
  TStringTable* strings = Strings();
  return strings && strings->Contains(label) ? strings->GetString(label)
                                             : TString(kMissingLabelText);
}
