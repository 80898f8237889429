// Compiling in a temporary state and caching through the asset manager.
#include "tvlib/script/TScriptCode.h"

#include "tvlib/core/DebugLog.h"
#include "tvlib/script/AuxLib.h"
#include "tvlib/script/TScriptFiles.h"
#include "tvlib/script/TScriptRandom.h"

namespace {

// lua_dump's writer: each piece of the compiled chunk is appended to the std::string passed as the
// user data, so the whole chunk ends up in one buffer.
int AppendChunkBytes(lua_State*, const void* p, size_t size, void* ud) {
  static_cast<std::string*>(ud)->append(static_cast<const char*>(p), size);
  return 1;
}

}  // namespace

std::shared_ptr<TScriptCode> TScriptCode::FromAsset(const std::shared_ptr<TAsset>& asset) {
  if (!asset || !asset->IsKindOf(GetClassId())) return nullptr;
  return std::static_pointer_cast<TScriptCode>(asset);
}

// An empty name gives null. Otherwise a cached asset is returned first; if there is none, the file
// is compiled in a state of its own, dumped into a new TScriptCode and cached.
std::shared_ptr<TScriptCode> TScriptCode::Get(const TString& fileName) {
  if (fileName.Length() == 0) return nullptr;
  TAssetManager* manager = GetAssetManager();
  if (manager != nullptr) {
    // Only an asset of this class is taken; anything else under the name is compiled anew.
    if (auto live = FromAsset(manager->Find(fileName))) return live;
  }
  UseEngineFilesForScripts();
  UseEngineRandomForScripts();
  lua_State* L = lua_open();
  if (L == nullptr) return nullptr;
  std::shared_ptr<TScriptCode> code;
  if (luaL_loadfile(L, fileName.c_str()) == 0) {
    std::string bytes;
    if (lua_dump(L, AppendChunkBytes, &bytes))
      code = std::make_shared<TScriptCode>(bytes.data(), static_cast<int>(bytes.size()));
  } else if (const char* message = lua_tostring(L, -1)) {
    DebugLog("Lua error: %s", message);  // the compiler's message, with the file and line
  }
  lua_close(L);
  // Failures are never inserted, so a later call tries the file again.
  if (code && manager != nullptr) manager->Insert(fileName, code);
  return code;
}
