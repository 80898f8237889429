// The window script in which the screens and the level's dialogs run and bind their script
// functions: globals that live as long as the window binding them. UI thread only.
#pragma once

#include <cstddef>

#include "tvlib/script/TLuaBindings.h"

class TWindowScript;
struct lua_State;

// The window manager's window script; null without one.
TWindowScript* ScreenScript();
// The state to bind the script functions of `owner` in; null (and a log line) without a
// window script.
lua_State* ScreenBindingState(const char* owner);

// Binds the rows of `table` for `object` as globals of the window script, held by
// `bindings`; nothing (a log line) without a window script.
template <class C, size_t N>
void BindScreenFunctions(TLuaBindings& bindings, const char* owner, C* object,
                         const TLuaMemberReg<C> (&table)[N]) {
  if (lua_State* L = ScreenBindingState(owner)) bindings.Bind(L, object, table);
}
