#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// One log function for the whole engine and game. Lines carry no behaviour; a host may
// install a sink (the headless runner puts them into its trace). The default writes stderr.
using LogSink = std::function<void(const std::string& line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Something is wrong (a file missing or broken, the GPU refusing): a line a host may show
// apart from the ordinary ones.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
// `warnings` takes the warnings where a host keeps them apart; empty, they go to `sink` too.
// An empty sink restores stderr.
void setLogSink(LogSink sink, LogSink warnings = {});

// Diagnostic lines that would fill a long run's log: dropped unless debug lines are on. They
// follow SALON_LOG=debug in the environment (read once, at the first line) until
// setDebugLog chooses; an empty choice follows the environment again.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool debugLogOn();
void setDebugLog(std::optional<bool> on);

}  // namespace engine
