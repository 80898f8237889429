// The game's command line: the text the game searches for its switches, built from the
// control's window and the page's parameters, and its split into a program's arguments.
//
// "festravasklongnamenospace.exe -wnd=<window, lower-case hex>", then, each only when the page
// gave it, " -url=<DownloadUrl>", " -options=<Options>", " -anon <AnonymousScores>",
// " -hidelogo <HideLogos>", " <GameData>", and last " -msn" when the page gave MSN, else
// " -host=<the hosting program>".
//
// The game finds its switches anywhere in the line, so only the control writes switches: the
// page's texts and the host's path go in as values (GameValue below), which no switch can be
// part of and which hold no blank. A page that gives AnonymousScores "1" still makes
// "-anon 1", and Options "a=1&b=2" still the game's setting pairs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "webcontrol/PageParams.h"

inline constexpr char kGameProgramName[] = "festravasklongnamenospace.exe";

// `text` in the value form the game reads (tvlib/core/CommandLine.h): every byte other than
// an upper-case letter, a digit or one of `keep` as "%" and two upper-case hexadecimal digits.
std::string GameValue(std::string_view text, std::string_view keep = {});

std::string BuildGameCommandLine(const TPageParams& params, unsigned long window,
                                 const std::string& hostProgram);

// The arguments of the game's process: the line cut at every blank, so that the game, which
// joins its arguments with single blanks, reads back the very text the line holds (two blanks
// in a row give an empty argument between them; the values of a built line hold none). The
// first is the program's name.
std::vector<std::string> SplitCommandLine(const std::string& line);

// The full path of the running program (the page's host), for " -host="; empty when unknown.
std::string GetHostProgramPath();
