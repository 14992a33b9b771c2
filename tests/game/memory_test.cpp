// A thousand screen changes through every screen: textures, GL objects, nodes and the heap of
// our own code come and go with their screens. The GL driver's memory is reported apart: a
// software rasterizer on a busy machine keeps freed textures for a while, and that is not ours.
#include <GLES2/gl2.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "tests/game/AllScreens.h"
#include "tests/game/GameTest.h"
#include "tests/harness/OwnHeap.h"
#include "tests/harness/ProcessMemory.h"

using namespace engine;
using testing_support::ResidentMemory;

namespace {

// GL objects alive in the context, by asking for every name the driver may have given.
int GlObjectsAlive() {
    int alive = 0;
    for (GLuint name = 1; name < (1u << 16); ++name)
        alive += glIsTexture(name) + glIsFramebuffer(name) + glIsBuffer(name) + glIsProgram(name);
    return alive;
}

struct Snapshot {
    long ownHeap = 0;  // bytes, -1 under the sanitizers
    long mallocKb = 0;
    size_t objects = 0;
    int glObjects = 0;
    ResidentMemory resident;

    static Snapshot now() {
        malloc_trim(0);  // what the heap has freed goes back first: only what is kept counts
        return {testing_support::OwnHeapBytes(), testing_support::MallocInUseKb(),
                Ref::liveObjects(), GlObjectsAlive(), ResidentMemory::now()};
    }
};

struct Sweep {
    Snapshot before, after;  // after the first tour, and at the end
    int switches = 0;
    std::vector<std::string> problems;
};

// Our bounds over the whole sweep; a leak of a kilobyte a switch passes none of them.
constexpr long kOwnHeapSlack = 256 * 1024;
constexpr long kOwnResidentSlackKb = 2 * 1024;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // their allocators hold freed memory on purpose
#else
constexpr bool kSanitized = false;
#endif

class MemoryTest : public GameTest {
protected:
    void SetUp() override {
        launch(1, true);
        game->setScreenSeen(false);  // nothing here looks at the pixels
    }

    // Tours every screen until `switches` changes; with `leak`, each change leaks that many
    // bytes of ours (the check must catch it).
    Sweep sweep(int switches, size_t leak = 0) {
        Sweep s;
        std::map<std::string, size_t> textureBytes;
        for (int tour = 0; s.switches < switches; ++tour) {
            for (const auto& [name, make] : AllScreens()) {
                Director::instance().replaceScene(make());
                game->step(3);  // switched, drawn, the old screen's textures freed
                ++s.switches;
                if (leak && tour > 0) std::memset(::operator new(leak), 1, leak);
                if (game->scenesEntered().back() != name) {
                    s.problems.push_back(name + " did not come");
                    return s;
                }
                size_t bytes = Director::instance().textureCache().bytes();
                auto [it, first] = textureBytes.emplace(name, bytes);
                if (!first && bytes != it->second)
                    s.problems.push_back(name + ": texture memory " + std::to_string(bytes) +
                                         " bytes, was " + std::to_string(it->second));
            }
            game->forgetRecords();
            if (tour == 0) s.before = Snapshot::now();
        }
        s.after = Snapshot::now();
        check(s);
        report(s);
        return s;
    }

    static void check(Sweep& s) {
        const Snapshot &a = s.before, &b = s.after;
        if (b.objects != a.objects)
            s.problems.push_back("nodes and actions alive: " + std::to_string(a.objects) + " -> " +
                                 std::to_string(b.objects));
        if (b.glObjects != a.glObjects)
            s.problems.push_back("GL objects alive: " + std::to_string(a.glObjects) + " -> " +
                                 std::to_string(b.glObjects));
        if (kSanitized) return;
        if (std::labs(b.ownHeap - a.ownHeap) > kOwnHeapSlack)
            s.problems.push_back("our heap: " + std::to_string(b.ownHeap - a.ownHeap) +
                                 " bytes more");
        long resident = b.resident.oursKb() - a.resident.oursKb();
        if (resident > kOwnResidentSlackKb)
            s.problems.push_back("our resident memory: " + std::to_string(resident) +
                                 " KB more:\n" + b.resident.differencesFrom(a.resident));
    }

    static void report(const Sweep& s) {
        const Snapshot &a = s.before, &b = s.after;
        std::printf(
            "after the first tour and %d switches:\n"
            "  our heap        %8ld KB %+7ld KB\n"
            "  our resident    %8ld KB %+7ld KB  (main heap, stacks, our binary)\n"
            "  nodes, actions  %8zu    %+7ld\n"
            "  GL objects      %8d    %+7d\n"
            "  malloc, all     %8ld KB %+7ld KB  (the driver's mallocs too)\n"
            "  driver, system  %8ld KB %+7ld KB  (resident outside ours)\n",
            s.switches, a.ownHeap / 1024, (b.ownHeap - a.ownHeap) / 1024, a.resident.oursKb(),
            b.resident.oursKb() - a.resident.oursKb(), a.objects, long(b.objects) - long(a.objects),
            a.glObjects, b.glObjects - a.glObjects, a.mallocKb, b.mallocKb - a.mallocKb,
            a.resident.driverKb(), b.resident.driverKb() - a.resident.driverKb());
        std::string moved = b.resident.differencesFrom(a.resident, 1024);
        if (!moved.empty()) std::printf("  resident kinds that moved:\n%s", moved.c_str());
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST_F(MemoryTest, AThousandScreenChangesLeaveOurMemoryWhereItWas) {
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    // Under the sanitizers only the exact counts are checked, which a few tours show as well
    // as a thousand switches; the heap bounds that need the length are not.
    Sweep s = sweep(kSanitized ? 120 : 1000);
    EXPECT_TRUE(s.problems.empty()) << Joined(s.problems);
}

// The check must still see a real leak, however busy the machine.
TEST_F(MemoryTest, ALeakOfAHundredKilobytesASwitchIsCaught) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' heap is not counted";
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    Sweep s = sweep(60, 100 * 1024);
    ASSERT_FALSE(s.problems.empty());
    EXPECT_NE(Joined(s.problems).find("our heap"), std::string::npos) << Joined(s.problems);
    EXPECT_NE(Joined(s.problems).find("our resident"), std::string::npos) << Joined(s.problems);
}

}  // namespace
