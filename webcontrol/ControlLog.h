// The control's failure log: one line on the host's standard error a failure, naming the
// function. The control lives in another program's process and has no log file of its own.
// Text from outside (a damaged cabinet's names, a page's method names, a game's scripts) is
// written through PrintableText, so that it can neither drive the terminal showing it nor
// start a line of its own.
#pragma once

#include <string>
#include <string_view>

void ControlLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// `text` with a backslash written "\\" and every control character (below 0x20, and 0x7F)
// "\xNN", in lower-case hexadecimal.
std::string PrintableText(std::string_view text);
