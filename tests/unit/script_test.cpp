// The input script language of the headless runner.
#include <gtest/gtest.h>

#include "hosts/common/Script.h"

using host::ScriptCommand;
using host::ScriptError;

// One script with each kind of command. Two commands may share a time, as down and move do at 0.5.
TEST(Script, ParsesEveryCommandWithCommentsAndBlankLines) {
    auto parsed = host::parseScript(
        "# a replay\n\n"
        "at 0 tap 100 200\n"
        "at 0.5 down 1 2   # finger\n"
        "at 0.5 move 3 4\nat 0.6 up 5 6\n"
        "at 1 drag 10 20 30 40 0.25\n"
        "at 2 back\nat 2 background\nat 3 foreground\n"
        "at 3.5 screenshot shots/menu one.png\nat 4 dump tree.json\n"
        "at 4.5 tapon Hair 2.png\nat 5 quit\n");
    // The result holds either the commands or an error, so the pointer is null when parsing
    // failed.
    auto* cmds = std::get_if<std::vector<ScriptCommand>>(&parsed);
    ASSERT_NE(cmds, nullptr);
    ASSERT_EQ(cmds->size(), 12u);
    EXPECT_EQ((*cmds)[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_FLOAT_EQ((*cmds)[0].y1, 200);
    EXPECT_EQ((*cmds)[4].kind, ScriptCommand::Kind::Drag);
    EXPECT_FLOAT_EQ((*cmds)[4].x2, 30);
    EXPECT_DOUBLE_EQ((*cmds)[4].seconds, 0.25);
    // A file name runs to the end of the line, so its spaces survive.
    EXPECT_EQ((*cmds)[8].file, "shots/menu one.png");
    EXPECT_EQ((*cmds)[10].kind, ScriptCommand::Kind::TapOn);
    EXPECT_EQ((*cmds)[10].file, "Hair 2.png");
    EXPECT_EQ((*cmds)[11].kind, ScriptCommand::Kind::Quit);
    EXPECT_EQ((*cmds)[11].line, 14);
}

TEST(Script, AMalformedLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        int line;
    };
    // Covers a missing "at", a bad, negative or backward time, an unknown command, too few or too
    // many numbers, a number that is not finite, and a missing or blank name.
    for (Case c : {Case{"at 1 tap 1 2\ntap 1 2\n", 2}, Case{"at x tap 1 2\n", 1},
                   Case{"at -1 back\n", 1}, Case{"at 1 jump 1 2\n", 1}, Case{"at 1 tap 1\n", 1},
                   Case{"at 1 tap 1 2 3\n", 1}, Case{"\n\nat 1 screenshot\n", 3},
                   Case{"at 2 back\nat 1 back\n", 2}, Case{"at 1 drag 1 2 3 4\n", 1},
                   Case{"at 1 tap 1 nan\n", 1}, Case{"at 1 back\nat 1 tapon  \n", 2}}) {
        SCOPED_TRACE(c.text);
        auto parsed = host::parseScript(c.text);
        auto* err = std::get_if<ScriptError>(&parsed);
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(err->line, c.line);
        EXPECT_FALSE(err->message.empty());
    }
}
