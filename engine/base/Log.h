#pragma once

#include <functional>
#include <string>

namespace engine {

// One log function for the whole engine and game. Lines carry no behaviour; a host may
// install a sink (the headless runner puts them into its trace). The default writes stderr.
using LogSink = std::function<void(const std::string& line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setLogSink(LogSink sink);  // an empty sink restores stderr

}  // namespace engine
