// A thousand screen changes through every screen: textures come and go with their screens and
// the process does not grow.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "game/spa/Spa_View.h"
#include "tests/game/AllScreens.h"
#include "tests/game/GameTest.h"

using namespace engine;

namespace {

// What the program holds on the heap, the GL driver's part included.
long HeapKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }

// Freed heap memory goes back to the system first, so only what is kept counts.
long ResidentKb() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // its quarantine holds freed memory on purpose
#else
constexpr bool kSanitized = false;
#endif

class MemoryTest : public GameTest {
protected:
    void SetUp() override { launch(1, true); }
};

TEST_F(MemoryTest, AThousandScreenChangesLeaveTexturesAndMemoryWhereTheyWere) {
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    std::map<std::string, size_t> textureBytes;
    long afterFirstTour = 0, heapAfterFirstTour = 0;
    int switches = 0;
    for (int tour = 0; switches < 1000; ++tour) {
        for (const auto& [name, make] : AllScreens()) {
            Director::instance().replaceScene(make());
            game->step(3);  // switched, drawn, the old screen's textures freed
            ++switches;
            ASSERT_EQ(game->scenesEntered().back(), name);
            size_t bytes = Director::instance().textureCache().bytes();
            auto [it, first] = textureBytes.emplace(name, bytes);
            if (!first) {
                ASSERT_EQ(bytes, it->second) << name << " after " << switches << " switches";
            }
        }
        if (tour == 0) {
            afterFirstTour = ResidentKb();
            heapAfterFirstTour = HeapKb();
        }
    }
    long heapGrowth = HeapKb() - heapAfterFirstTour;
    std::printf(
        "heap: %ld KB after the first tour, %+ld KB after %d switches; resident: %ld KB, "
        "%+ld KB\n",
        heapAfterFirstTour, heapGrowth, switches, afterFirstTour, ResidentKb() - afterFirstTour);
    if (!kSanitized) {
        EXPECT_LT(std::labs(heapGrowth), 5 * 1024);
        EXPECT_LT(ResidentKb() - afterFirstTour, 5 * 1024);
    }
}

}  // namespace
