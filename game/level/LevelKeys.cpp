// The level's key map.
#include "game/level/LevelKeys.h"

// Letter codes arrive upper-case, so 'P' (0x50) becomes 'p' (0x70), while keypad and function
// codes such as 0x61 fall through to 0.
int LevelCommandKey(uint32_t key) {
  if (key == static_cast<uint32_t>(kKeyEscapeCommand)) return kKeyEscapeCommand;
  if (key >= 'A' && key <= 'Z') return static_cast<int>(key - 'A' + 'a');
  if (key >= '0' && key <= '9') return static_cast<int>(key);
  return 0;
}
