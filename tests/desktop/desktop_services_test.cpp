// The desktop's answers to the game's host requests, and where its files go.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "hosts/desktop/DataDir.h"
#include "hosts/desktop/DesktopServices.h"
#include "hosts/desktop/Dialogs.h"

namespace {

using desktop::DesktopServices;
using desktop::Dialog;

// Sends DesktopServices the game's request names and checks what comes of them: dialogs, log
// lines, quits and forwarded calls. The fixture's services() wires each callback to a fixture
// member and replies to dialogs with `answer`, so a test sets the answer, sends a request and then
// reads the records. Recorder is the receiver that requests are passed on to. The data folder
// rules are checked apart, from a table.
struct Recorder : platform::HostServices {
    void request(const std::string& method) override { methods.push_back(method); }
    std::vector<std::string> methods;
};

class ServicesTest : public testing::Test {
protected:
    ServicesTest() {
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    ~ServicesTest() override { engine::setLogSink({}); }

    // The callbacks hold this fixture and the address of trace, so the result must not outlive the
    // test.
    DesktopServices services(const std::string& writable = "/tmp/w") {
        return DesktopServices(
            "Salon", writable,
            [this](const Dialog& d) {
                dialogs.push_back(d);
                // Notes how many requests had been forwarded when the dialog opened, which reveals
                // the order of the two.
                forwardedBeforeDialog.push_back(trace.methods.size());
                return answer;
            },
            [this] { ++quits; }, &trace);
    }

    Recorder trace;
    std::vector<Dialog> dialogs;
    std::vector<size_t> forwardedBeforeDialog;
    std::vector<std::string> logs;
    int answer = 0;
    int quits = 0;
};

TEST_F(ServicesTest, ExitDialogQuitsOnlyWhenQuitIsChosenAndStayIsTheSafeAnswer) {
    auto s = services();
    // The answer is an index into the dialog's buttons: 1 is Stay, 0 is Quit.
    answer = 1;
    s.request("showExitDialog");
    EXPECT_EQ(quits, 0);
    answer = 0;
    s.request("showExitDialog");
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].buttons, (std::vector<std::string>{"Quit", "Stay"}));
    EXPECT_EQ(dialogs[0].safeButton, 1);
    EXPECT_EQ(dialogs[0].pictures, (std::vector<std::string>{"door", "heart"}))
        << "told by pictures";
    EXPECT_EQ(dialogs[0].title, "Salon");
    // The trace hears of the request before the dialog blocks.
    EXPECT_EQ(forwardedBeforeDialog, (std::vector<size_t>{1, 2}));
}

TEST_F(ServicesTest, ShareNamesTheSavedPictureByItsFullPath) {
    auto s = services("rel/./dir");
    s.request("ShowShareDailog");
    ASSERT_EQ(dialogs.size(), 1u);
    // The relative folder must come out absolute and without its dot step: "rel/./dir" becomes
    // "rel/dir" under the current folder.
    std::string expected =
        (std::filesystem::current_path() / "rel/dir/Image_Save.png").lexically_normal().string();
    EXPECT_NE(dialogs[0].text.find(expected), std::string::npos) << dialogs[0].text;
    EXPECT_EQ(quits, 0);
}

TEST_F(ServicesTest, AdvertisingAndMoreAppsAreOneLogLineEachAndNoDialog) {
    auto s = services();
    const std::vector<std::string> methods = {"showFullAd", "moreApps", "showBanner", "hideBanner"};
    for (const std::string& m : methods) s.request(m);
    EXPECT_TRUE(dialogs.empty());
    // An ASSERT, because the loop below indexes logs by the position of each method.
    ASSERT_EQ(logs.size(), methods.size());
    for (size_t i = 0; i < methods.size(); ++i)
        EXPECT_NE(logs[i].find(methods[i]), std::string::npos);
    EXPECT_EQ(trace.methods, methods);
}

TEST_F(ServicesTest, UnattendedDialogsLogWhatWouldBeAskedAndGiveTheSafeAnswer) {
    auto logged = desktop::loggedDialogs();
    // The newline in the text turns into a space so that the log keeps to one line, and the
    // returned 1 is the safe button's index, Stay.
    EXPECT_EQ(logged({"Salon", "Quit?\nReally?", {"Quit", "Stay"}, 1}), 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("Quit? Really? [Quit/Stay] -> Stay"), std::string::npos) << logs[0];
}

// An absolute XDG folder wins; an empty, relative or unset one falls back to .local/share under
// the home folder. If the home folder is missing or relative as well, there is no data folder at
// all.
TEST(DataDir, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> dir;
    };
    const Case cases[] = {
        {"/x/data", "/home/kim", "/x/data/beauty-salon"},
        {"relative/data", "/home/kim", "/home/kim/.local/share/beauty-salon"},  // invalid: ignored
        {"", "/home/kim", "/home/kim/.local/share/beauty-salon"},
        {nullptr, "/home/kim", "/home/kim/.local/share/beauty-salon"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "kim", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(desktop::dataDirFor(c.xdg, c.home), c.dir);
    }
}

}  // namespace
