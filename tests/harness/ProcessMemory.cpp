/*
 * Takes a picture of the process's resident memory from the kernel's list of mappings. ReadSmaps
 * turns the text into Mapping records, KindOf names what each one is, and ResidentMemory::now adds
 * up their sizes by that name. Two such pictures can then be compared kind by kind. MallocInUseKb
 * stands apart and asks glibc instead of the kernel.
 */
#include "tests/harness/ProcessMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace testing_support {

namespace {

struct Mapping {
    uintptr_t start = 0, end = 0;
    std::string perms, path;
    long rssKb = 0;
};

std::vector<Mapping> ReadSmaps() {
    std::vector<Mapping> maps;
    std::ifstream in("/proc/self/smaps");
    std::string line;
    while (std::getline(in, line)) {
        uintptr_t start = 0, end = 0;
        char perms[8] = {};
        // %n stores how far the scan got and is not counted in the result, so a full match gives
        // 3. Attribute lines fail early: in "AnonHugePages:" the A reads as a hex number, but no
        // dash follows, so the result is 1.
        int pathAt = 0;
        // A mapping's first line: "start-end perms offset dev inode [path]".
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " %7s %*s %*s %*s %n", &start, &end,
                        perms, &pathAt) >= 3 &&
            pathAt > 0) {
            // For a mapping without a path pathAt is the line's length, and substr then gives an
            // empty string.
            maps.push_back({start, end, perms, line.substr(static_cast<size_t>(pathAt)), 0});
            continue;
        }
        // Attribute lines follow their mapping's first line, so an Rss value belongs to the last
        // mapping added.
        long kb = 0;
        if (!maps.empty() && std::sscanf(line.c_str(), "Rss: %ld kB", &kb) == 1)
            maps.back().rssKb = kb;
    }
    return maps;
}

std::string Basename(const std::string& path) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
    std::string name = path.substr(path.rfind('/') + 1);
    // "libLLVM-15.so.1" and "libLLVM-15.so.1 (deleted)" are one library.
    return name.substr(0, name.find(".so"));
}

std::string OwnBinary() {
    char buf[4096];
    // readlink adds no terminating zero, so the length comes from its result. On failure the name
    // is empty and matches no mapped file.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// glibc gives every thread arena a 64 MiB aligned reservation, used from its start.
constexpr uintptr_t kArenaSize = uintptr_t(64) << 20;

// The order of the tests matters: named mappings are settled first, so those from the executable
// test on see only anonymous ones. The stack test looks at the mapping before this one, so maps
// must stay in address order.
std::string KindOf(const std::vector<Mapping>& maps, size_t i, const std::string& self) {
    const Mapping& m = maps[i];
    if (m.path == "[heap]") return "heap";
    if (m.path == "[stack]") return "stacks";
    if (!m.path.empty() && m.path[0] == '[') return "kernel " + m.path;
    if (m.path.rfind("/memfd:", 0) == 0) return "driver memfd";
    if (m.path.rfind("/dev/", 0) == 0) return "driver device";
    if (!m.path.empty()) return m.path == self ? "ours binary" : "file " + Basename(m.path);
    if (m.perms.find('x') != std::string::npos) return "driver jit";
    bool noAccess = m.perms.rfind("---", 0) == 0;
    if (noAccess) return "reserved";
    bool arenaStart = m.start % kArenaSize == 0 && m.end - m.start <= kArenaSize;
    if (arenaStart) return "arenas";
    // A thread's stack sits right above its guard page.
    if (i > 0 && maps[i - 1].end == m.start && maps[i - 1].perms.rfind("---", 0) == 0 &&
        maps[i - 1].end - maps[i - 1].start <= (64u << 10) && maps[i - 1].path.empty())
        return "stacks";
    return "anon";
}

}  // namespace

ResidentMemory ResidentMemory::now() {
    ResidentMemory r;
    std::string self = OwnBinary();
    std::vector<Mapping> maps = ReadSmaps();
    for (size_t i = 0; i < maps.size(); ++i) {
        r.kb[KindOf(maps, i, self)] += maps[i].rssKb;
        r.totalKb += maps[i].rssKb;
    }
    return r;
}

long ResidentMemory::of(const std::string& kind) const {
    // find rather than operator[], which would add the missing kind and cannot be used on a const
    // map.
    auto it = kb.find(kind);
    return it == kb.end() ? 0 : it->second;
}

long ResidentMemory::oursKb() const { return of("heap") + of("stacks") + of("ours binary"); }

std::string ResidentMemory::differencesFrom(const ResidentMemory& before, long minKb) const {
    std::map<std::string, long> all = kb;
    // emplace leaves kinds that are already there alone and adds those that have vanished since.
    // Arenas of 5000 KB that are gone now still print as 5000 KB -> 0 KB (-5000).
    for (const auto& [kind, size] : before.kb) all.emplace(kind, 0);
    std::ostringstream out;
    for (const auto& [kind, size] : all) {
        long was = before.of(kind), is = of(kind);
        if (std::labs(is - was) >= minKb)
            out << "  " << kind << ": " << was << " KB -> " << is << " KB (" << std::showpos
                << is - was << std::noshowpos << ")\n";
    }
    return out.str();
}

long MallocInUseKb() {
    // mallinfo2 has size_t fields, where mallinfo's int fields wrap on large heaps. uordblks
    // leaves out the blocks malloc maps on their own, so hblkhd is added.
    struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

}  // namespace testing_support
