// The keys the level reads, from this platform's key events. A key event carries the key's
// virtual-key code: a letter key its upper-case ASCII code whatever the shift state, a digit
// key its digit, Esc 27; the codes of the lower-case letters belong to other keys (0x61 to
// 0x6F the numeric keypad, 0x70 to 0x7B F1 to F12) and mean nothing here.
//
// | key event            | command character | what the level does                     |
// |----------------------|-------------------|-----------------------------------------|
// | Esc (0x1B)           | 27                | pause or resume                         |
// | P (0x50)             | 'p'               | pause or resume                         |
// | A-Z (0x41-0x5A)      | 'a'-'z'           | developer keys, only in cheat mode      |
// | 0-9 (0x30-0x39)      | '0'-'9'           | developer keys, only in cheat mode      |
// | any other            | 0                 | nothing                                 |
#pragma once

#include <cstdint>

inline constexpr int kKeyEscapeCommand = 27;

// The command character of a key event's key code, 0 for none.
int LevelCommandKey(uint32_t key);
