#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/AppHost.h"
#include "hosts/common/Script.h"
#include "hosts/common/ScriptPlayer.h"

namespace host {

class Trace;

// What every runner of the game does the same way: check its folders, load its script,
// write dumps and screenshots, and connect the trace.

bool isDirectory(const std::string& path);
// The asset folder must exist; false after one line to stderr.
bool checkAssetFolder(const std::string& program, const std::string& dir);
// The script's commands (none for an empty path, "-" reads stdin), or nothing after one line
// to stderr naming the bad line.
std::optional<std::vector<ScriptCommand>> loadScript(const std::string& program,
                                                     const std::string& path);
// `dump FILE` writes the running scene's tree, `screenshot FILE` the frame on the screen,
// `tapon WHAT` touches what the entry finds on screen by its name or picture.
ScriptPlayer::Outputs standardOutputs(const GameEntry& entry);
// Log lines go to the trace and to `ordinary` (warnings to stderr); written files and new
// scenes to the trace.
void connectTrace(Trace& trace, AppHost& app, std::FILE* ordinary = stderr);
void disconnectTrace();

}  // namespace host
