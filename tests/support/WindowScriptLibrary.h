// The window script's library (DoModal, DisplayDialog and the rest of the Lua side of the
// window interface), which the game's own screens are written in. Tests that play those
// screens assert first that it is all there, so that losing a function of it fails them
// with its name instead of a later, unexplained failure.
#pragma once

#include <string>

#include "tvlib/ui/TWindowScript.h"

// The library's functions a fresh window script lacks, separated by spaces; empty when
// none is missing.
inline std::string MissingWindowScriptFunctions() {
  TWindowScript script;
  lua_State* L = script.GetState();
  std::string missing;
  for (const char* name : {"DoModal", "DisplayDialog", "MakeDialog", "Pause", "PopModal"}) {
    lua_pushstring(L, name);
    lua_gettable(L, LUA_GLOBALSINDEX);
    if (!lua_isfunction(L, -1)) missing += missing.empty() ? name : std::string(" ") + name;
    lua_pop(L, 1);
  }
  return missing;
}
