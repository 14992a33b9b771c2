#pragma once

#include <map>
#include <string>

namespace testing_support {

// The process's resident memory, read from /proc/self/smaps and summed by what each mapping
// is: the main heap, malloc's thread arenas, thread stacks, anonymous maps (malloc's big
// blocks and the GL driver's own), executable anonymous maps (the driver's shader JIT),
// the driver's device and memfd maps, and each file by name.
struct ResidentMemory {
    std::map<std::string, long> kb;  // by kind, e.g. "heap", "arenas", "anon", "file libLLVM"
    long totalKb = 0;

    static ResidentMemory now();
    long of(const std::string& kind) const;
    // Kinds whose resident memory is the game's own: the main heap (the render thread's),
    // thread stacks and our own binary. The rest is the driver's and the system's: the
    // arenas of its rasterizer threads, its big blocks (texture storage) among the anonymous
    // maps, its JIT code and its libraries.
    long oursKb() const;
    long driverKb() const { return totalKb - oursKb(); }
    // One line a kind that differs from `before` by at least `minKb`.
    std::string differencesFrom(const ResidentMemory& before, long minKb = 256) const;
};

// What malloc hands out, over every arena and the blocks it maps on its own.
long MallocInUseKb();

}  // namespace testing_support
