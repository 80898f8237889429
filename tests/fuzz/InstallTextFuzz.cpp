// Fuzz target: bytes read as "install.txt", the key of the installation's branch of the
// preferences store. The key must come back whole from the store's file, or the next start
// would not find its players.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/FuzzLog.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/core/TXmlNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetFuzzLog("install_text");
  const TString key = InstallKeyText(reinterpret_cast<const char*>(data), size);
  TXmlNode store;
  TXmlNode* install = store.AddChild("install");
  install->SetAttribute("tvinstallkey", key);
  install->AddChild("user")->SetAttribute("name", "Velka");
  const TString text = store.ToString();
  TXmlNode read;
  if (!ParsePrefsStore(text.c_str(), static_cast<size_t>(text.Length()), "", &read)) std::abort();
  TXmlNode* back = read.FindChild("install");
  if (!back || back->GetAttribute("tvinstallkey") != key || !back->FindChild("user")) std::abort();
  return 0;
}
