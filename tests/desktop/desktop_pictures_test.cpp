// Shared pictures: where the pictures folder is, and the copy of each share that goes there.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "hosts/desktop/DesktopServices.h"
#include "hosts/desktop/PictureCopy.h"
#include "hosts/desktop/PicturesFolder.h"

namespace {

namespace fs = std::filesystem;
using desktop::Dialog;

// Follows a shared picture from the choice of the pictures folder, through the naming and writing
// of the copy, to the dialog that tells the player where it is. The fixture builds a temporary
// tree with a saved picture in it, and share() sends one request through DesktopServices while
// dialogs and log lines land in vectors the tests read. Other tests call the folder and copy
// functions directly. Environment variables, capabilities, the file size limit and the log sink
// outlive a single call, so the tests put them back after changing them.
const std::vector<uint8_t> kPicture = [] {
    std::vector<uint8_t> bytes(5000);
    // The values run 0, 7, 14 and on, wrapping at 256. The length matters too: 5000 bytes is more
    // than the 1000-byte file limit set further down, so that copy breaks partway.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    return bytes;
}();

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A folder that cannot be opened gives an empty list instead of an exception, through the error
// code. The names are sorted because directory iteration has no set order.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        // A variable that was not set leaves old_ empty, so the destructor can tell "unset" from
        // "set to an empty string".
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Root writes into read-only folders all the same; without these capabilities (on this
// thread) it cannot, as a player could not.
class WithoutFileOverrides {
public:
    WithoutFileOverrides() {
        // If the capabilities cannot be read, nothing is lowered and active_ stays false, so the
        // destructor has nothing to restore.
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        // Version 3 of the interface spreads the capabilities over two 32-bit words: the quotient
        // picks the word and the remainder the bit, so CAP_FOWNER (3) is bit 3 of word 0. Only the
        // effective set is lowered; the permitted set stays, which lets the destructor raise them
        // again.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        active_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutFileOverrides() {
        if (active_) syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

class PicturesTest : public testing::Test {
protected:
    PicturesTest() {
        // The process id keeps test processes that run side by side out of each other's folders;
        // the removal clears what an earlier run with the same id may have left.
        root_ = fs::temp_directory_path() / ("salon-pictures-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(writable());
        fs::create_directories(pictures());
        writeFile(saved(), kPicture);
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    ~PicturesTest() override {
        // The sink captures this fixture, so it has to go before the logs vector is destroyed.
        engine::setLogSink({});
        std::error_code ec;
        // A test may end with the folder still read-only, and its entries could then not be
        // deleted. Both calls take an error code because an exception must not leave a destructor.
        fs::permissions(pictures(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    fs::path writable() const { return root_ / "data"; }
    fs::path pictures() const { return root_ / "Pictures"; }
    fs::path saved() const { return writable() / "Image_Save.png"; }

    // The desktop's answer to the game's share request, with dialogs recorded.
    void share(const fs::path& folder) {
        desktop::DesktopServices services(
            "Salon", writable(),
            [this](const Dialog& d) {
                dialogs.push_back(d.text);
                return 0;
            },
            [] {}, nullptr, [folder] { return folder.string(); });
        services.request("ShowShareDailog");
    }

    fs::path root_;
    std::vector<std::string> dialogs;
    std::vector<std::string> logs;
};

// The sources are tried in order: environment, xdg-user-dir's answer, then Pictures under the home
// folder. Relative paths are passed over, and a trailing slash does not count: "/srv/pics/" gives
// "/srv/pics", and "/home/kim/" is still recognised as the home folder. With nothing to go on the
// result is empty.
TEST(PicturesFolder, IsTheXdgPicturesFolderElsePicturesInTheHomeFolder) {
    struct Case {
        const char* what;
        const char* environment;
        std::string answer;  // what xdg-user-dir said
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"set in the environment", "/srv/pics/", "/home/kim/Bilder", "/home/kim", "/srv/pics"},
        {"relative in the environment: ignored", "pics", "/home/kim/Bilder", "/home/kim",
         "/home/kim/Bilder"},
        {"xdg-user-dir's answer", nullptr, "/home/kim/Bilder", "/home/kim", "/home/kim/Bilder"},
        {"the home folder itself means none is set up", nullptr, "/home/kim/", "/home/kim",
         "/home/kim/Pictures"},
        {"no answer", nullptr, "", "/home/kim", "/home/kim/Pictures"},
        {"a relative answer", nullptr, "Bilder", "/home/kim", "/home/kim/Pictures"},
        {"no home either", nullptr, "", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(desktop::picturesFolderFor(c.environment, c.answer, c.home), c.folder);
    }
}

TEST(PicturesFolder, AsksXdgUserDirWithoutAShellAndGivesUpOnABadOrSlowAnswer) {
    fs::path bin = fs::temp_directory_path() / ("salon-fake-xdg-" + std::to_string(getpid()));
    fs::create_directories(bin);
    auto fake = [&](const std::string& body) {
        fs::path script = bin / "xdg-user-dir";
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing when it is run.
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
    };
    // PATH now holds the fake's folder alone, so the real tool cannot be found; the scripts get by
    // with shell builtins and a full path to sleep.
    ScopedEnv path("PATH", bin.string());
    // The fake answers only if asked for PICTURES. Its semicolon and $(boom) must come back as
    // plain text, with just the newline from echo taken off.
    fake("[ \"$1\" = PICTURES ] && echo '/home/kim/My Pictures; $(boom)'");
    EXPECT_EQ(desktop::askXdgUserDir(), "/home/kim/My Pictures; $(boom)");
    fake("printf '/a\\n/b\\n'");
    EXPECT_EQ(desktop::askXdgUserDir(), "") << "two lines are no answer";
    fake("echo /a; exit 3");
    EXPECT_EQ(desktop::askXdgUserDir(), "") << "a failure is no answer";
    // With exec the sleep takes over the shell's process, so no separate child is left behind to
    // hold the output open once the caller gives up.
    fake("exec /bin/sleep 30");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(desktop::askXdgUserDir(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    fs::remove_all(bin);
    EXPECT_EQ(desktop::askXdgUserDir(), "") << "not installed";
}

TEST(PicturesFolder, TheEnvironmentsFolderComesFirst) {
    ScopedEnv pictures("XDG_PICTURES_DIR", "/tmp/salon pictures");
    EXPECT_EQ(desktop::picturesFolder(), "/tmp/salon pictures");
}

TEST(PictureCopy, IsNamedByDateAndTimeAndNumberedWhenTheNameIsTaken) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 11 has to appear as 12. The
    // one-digit values check the zero padding, and number 1 adds no suffix.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 3;
    EXPECT_EQ(desktop::pictureFileName(t, 1), "Beauty Salon 2026-12-05 09-07-03.png");
    EXPECT_EQ(desktop::pictureFileName(t, 2), "Beauty Salon 2026-12-05 09-07-03 (2).png");
}

TEST_F(PicturesTest, CopiesOfTheSameSecondNeverReplaceAnEarlierPicture) {
    // One fixed time for both copies makes their names collide whatever the clock does.
    const std::time_t when = 1'800'000'000;
    auto first = desktop::copyPicture(saved(), pictures(), when);
    ASSERT_TRUE(first.ok()) << first.error;
    // Someone else's file under the next name stays as it is.
    std::tm local{};
    localtime_r(&when, &local);
    const std::vector<uint8_t> theirs = {1, 2, 3};
    // With number 1 used by the first copy and number 2 taken here, the second copy has to step on
    // to number 3.
    writeFile(pictures() / desktop::pictureFileName(local, 2), theirs);
    auto second = desktop::copyPicture(saved(), pictures(), when);
    ASSERT_TRUE(second.ok()) << second.error;

    EXPECT_EQ(fs::path(first.path).filename(), desktop::pictureFileName(local, 1));
    EXPECT_EQ(fs::path(second.path).filename(), desktop::pictureFileName(local, 3));
    EXPECT_EQ(engine::FileSystem::readFile(first.path), kPicture);
    EXPECT_EQ(engine::FileSystem::readFile(second.path), kPicture);
    EXPECT_EQ(engine::FileSystem::readFile(pictures() / desktop::pictureFileName(local, 2)),
              theirs);
}

TEST_F(PicturesTest, TwoSharesGiveTwoPicturesAndTheDialogNamesEach) {
    share(pictures());
    share(pictures());
    std::vector<std::string> names = filesIn(pictures());
    ASSERT_EQ(names.size(), 2u);
    ASSERT_EQ(dialogs.size(), 2u);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].rfind("Beauty Salon ", 0), 0u) << names[i];
        EXPECT_EQ(engine::FileSystem::readFile(pictures() / names[i]), kPicture);
    }
    // Either name is accepted because sorted order need not be sharing order: in the same second "
    // (2).png" sorts before ".png", as a space comes before a dot. The texts differing below then
    // shows that the dialogs do not repeat one name.
    for (const std::string& text : dialogs) {
        bool namesOne = text.find((pictures() / names[0]).string()) != std::string::npos ||
                        text.find((pictures() / names[1]).string()) != std::string::npos;
        EXPECT_TRUE(namesOne) << text;
    }
    EXPECT_NE(dialogs[0], dialogs[1]);
    EXPECT_EQ(engine::FileSystem::readFile(saved()), kPicture) << "the game's own file stays";
}

TEST_F(PicturesTest, WhenThePictureCannotGoThereTheDialogSaysWhereItStayed) {
    struct Case {
        const char* what;
        fs::path folder;
        std::function<void()> spoil, mend;
    };
    rlimit fileSize{};
    getrlimit(RLIMIT_FSIZE, &fileSize);
    // Held in an optional so that mend can give the capabilities back before the scope ends.
    std::optional<WithoutFileOverrides> plainUser;
    const Case cases[] = {
        {"a folder that is not there", root_ / "nowhere", [] {}, [] {}},
        {"a read-only folder", pictures(),
         [&] {
             fs::permissions(
                 pictures(),
                 fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                 fs::perm_options::remove);
             plainUser.emplace();
         },
         [&] {
             plainUser.reset();
             fs::permissions(pictures(), fs::perms::owner_all, fs::perm_options::add);
         }},
        {"storage full in the middle of the copy", pictures(),
         [&] {
             // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored,
             // it lets the write fail with an error instead.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit tiny = fileSize;
             // Only the soft limit drops, so it can be raised again without privileges.
             tiny.rlim_cur = 1000;
             setrlimit(RLIMIT_FSIZE, &tiny);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &fileSize);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        logs.clear();
        c.spoil();
        // Proves that the folder really refuses new files before relying on it. The comparison is
        // with the table's text, so the two must change together.
        if (std::string(c.what) == "a read-only folder" &&
            std::ofstream(pictures() / "probe").is_open()) {
            c.mend();
            fs::remove(pictures() / "probe");
            ADD_FAILURE() << "cannot make a read-only folder here to test with";
            continue;
        }
        share(c.folder);
        // Mended before the checks, since a failing ASSERT returns from the test at once and would
        // leave the limit or the lowered capabilities in force.
        c.mend();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_NE(dialogs[0].find("stayed"), std::string::npos) << dialogs[0];
        EXPECT_NE(dialogs[0].find(saved().string()), std::string::npos) << dialogs[0];
        EXPECT_NE(dialogs[0].find(c.folder.string()), std::string::npos) << dialogs[0];
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_TRUE(filesIn(pictures()).empty()) << "no part of a copy is left";
        EXPECT_FALSE(fs::exists(root_ / "nowhere")) << "no folder is made";
        EXPECT_EQ(engine::FileSystem::readFile(saved()), kPicture);
    }
}

// With no saved file there is neither a copy nor a place where the picture stayed, so the dialog
// needs different words from a failed copy.
TEST_F(PicturesTest, APictureTheGameCouldNotSaveIsNoCopy) {
    fs::remove(saved());
    share(pictures());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].find("could not be saved"), std::string::npos) << dialogs[0];
    EXPECT_EQ(dialogs[0].find("stayed"), std::string::npos) << "nothing stayed anywhere";
    EXPECT_TRUE(filesIn(pictures()).empty());
}

}  // namespace
