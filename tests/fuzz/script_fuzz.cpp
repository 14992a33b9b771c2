// Any text as an input script: commands, or the number of the first bad line; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hosts/common/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto result = host::parseScript(text);
    if (auto* error = std::get_if<host::ScriptError>(&result)) {
        if (error->line < 1 || error->message.empty()) std::abort();
        return 0;
    }
    for (const host::ScriptCommand& c : std::get<std::vector<host::ScriptCommand>>(result))
        if (c.line < 1 || !(c.at >= 0)) std::abort();
    return 0;
}
