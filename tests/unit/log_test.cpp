// The log's levels: every line, the diagnostic lines only when asked for, and warnings apart
// where a host keeps them apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        // The sink holds `this`, so it must be gone before the fixture is; TearDown puts the
        // default back.
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The variable, the switch and the sink are process-wide, so each is reset here, or a later
    // test in the same binary would inherit them.
    void TearDown() override {
        unsetenv("SALON_LOG");
        engine::setDebugLog({});
        engine::setLogSink({});
    }
    std::vector<std::string> lines;
};

TEST_F(LogTest, DebugLinesShowOnlyWithSalonLogDebugOrWhenSwitchedOn) {
    struct Case {
        const char* env;  // null: not set
        bool shown;
    };
    for (Case c :
         {Case{nullptr, false}, Case{"info", false}, Case{"", false}, Case{"debug", true}}) {
        SCOPED_TRACE(c.env ? c.env : "(unset)");
        lines.clear();
        if (c.env)
            setenv("SALON_LOG", c.env, 1);
        else
            unsetenv("SALON_LOG");
        engine::setDebugLog({});  // follow the environment afresh
        engine::log("always %d", 1);
        engine::debugLog("flag-> %d", 2);
        // The ordinary line is expected in each case; only "debug" adds the second, and the
        // comparison covers their order too.
        std::vector<std::string> want{"always 1"};
        if (c.shown) want.push_back("flag-> 2");
        EXPECT_EQ(lines, want);
    }
    // With the variable unset, only the switch can let the next line through.
    unsetenv("SALON_LOG");
    engine::setDebugLog(true);
    lines.clear();
    engine::debugLog("A.......2");
    EXPECT_EQ(lines, std::vector<std::string>{"A.......2"});
    engine::setDebugLog(false);
    engine::debugLog("A.......2");
    // Still the one line from before: `lines` was not cleared, so a shown line would make it two.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(LogTest, WarningsGoApartOnlyWhereAHostKeepsThemApart) {
    engine::log("ordinary");
    engine::warn("wrong %d", 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"ordinary", "wrong 1"}));
    std::vector<std::string> warnings;
    lines.clear();
    engine::setLogSink([this](const std::string& line) { lines.push_back(line); },
                       [&warnings](const std::string& line) { warnings.push_back(line); });
    engine::log("ordinary");
    engine::warn("wrong %d", 2);
    EXPECT_EQ(lines, std::vector<std::string>{"ordinary"});
    EXPECT_EQ(warnings, std::vector<std::string>{"wrong 2"});
    // The second sink refers to the local `warnings`, which dies before TearDown runs, so both
    // sinks are dropped here.
    engine::setLogSink({});
}

}  // namespace
