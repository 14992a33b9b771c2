/*
 * Turns printf-style calls into single lines and hands them to the installed sink, or to stderr
 * when there is none. The public functions differ only in the warning flag and the debug check
 * before the shared emit(). The settings live in function-local statics, built at first use, so
 * logging also works during static initialization.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}

LogSink& warningSink() {
    static LogSink s;
    return s;
}

std::optional<bool>& debugChoice() {
    static std::optional<bool> on;
    return on;
}

void emit(const char* format, va_list args, bool warning = false) {
    // Longer lines are cut to 1023 characters plus the terminator.
    char buffer[1024];
    vsnprintf(buffer, sizeof buffer, format, args);
    // The warning sink counts only while a main sink is set; otherwise warnings go to stderr too.
    if (warning && sink() && warningSink()) {
        warningSink()(buffer);
    } else if (sink()) {
        sink()(buffer);
    } else {
        std::fprintf(stderr, "%s\n", buffer);
    }
}
}  // namespace

void setLogSink(LogSink s, LogSink warnings) {
    sink() = std::move(s);
    warningSink() = std::move(warnings);
}

void warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(format, args, true);
    va_end(args);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(format, args);
    va_end(args);
}

bool debugLogOn() {
    std::optional<bool>& on = debugChoice();
    if (!on) {
        const char* level = std::getenv("SALON_LOG");
        on = level && std::strcmp(level, "debug") == 0;
    }
    return *on;
}

void setDebugLog(std::optional<bool> on) { debugChoice() = on; }

void debugLog(const char* format, ...) {
    // Checked before formatting, so a dropped line costs little.
    if (!debugLogOn()) return;
    va_list args;
    va_start(args, format);
    emit(format, args);
    va_end(args);
}

}  // namespace engine
