/*
 * Checks that a whole-file write either replaces its target completely or leaves the old content
 * alone, with no partial file beside it in both cases. The write returns an optional reason: none
 * means success, a string says why it failed. Content comes as a block of bytes or from a writer
 * callback that can itself report failure. The tests seed files through the same call, read them
 * back and count the folder's entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "tests/unit/png_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::FileSystem;
using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// ASSERT_FALSE returns from this helper alone, so a test carries on after a failed seed.
void put(const std::string& path, const std::string& text) {
    Bytes bytes = bytesOf(text);
    ASSERT_FALSE(FileSystem::writeFileWhole(path, bytes.data(), bytes.size()));
}

// Counts direct children, folders included, so a leftover temporary file next to the target raises
// the number.
size_t entries(const fs::path& dir) {
    return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(FileSystemWriteWhole, ReplacesTheOldFileWholeAndLeavesNoPartialFile) {
    pngtest::TempDir dir("fs_write_whole");
    std::string path = dir.file("settings.txt");
    put(path, "a much longer old content");
    put(path, "new");
    EXPECT_EQ(FileSystem::readFile(path), bytesOf("new")) << "no tail of the old file is left";

    auto why = FileSystem::writeFileWhole(path, [](FILE* file) -> std::optional<std::string> {
        std::fputs("in ", file);
        std::fputs("pieces", file);
        return std::nullopt;
    });
    EXPECT_FALSE(why);
    EXPECT_EQ(FileSystem::readFile(path), bytesOf("in pieces"));
    EXPECT_EQ(entries(dir.path), 1u);
}

TEST(FileSystemWriteWhole, FailuresKeepTheOldFileAndLeaveNoPartialFile) {
    pngtest::TempDir dir("fs_write_fail");
    fs::path readOnly = dir.path / "read_only";
    fs::create_directories(readOnly / "a_directory");
    put((readOnly / "old.txt").string(), "old");
    // Read and execute without write: the folder can be listed and entered, but no entry can be
    // added.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // A superuser writes into a read-only folder anyway; that case then says nothing.
    bool readOnlyHolds = !std::fopen((readOnly / "probe").c_str(), "wb");
    // Write access has to be back before the probe can be removed. If the probe was never created,
    // the remove does nothing.
    fs::permissions(readOnly, fs::perms::owner_all);
    fs::remove(readOnly / "probe");

    // Writes some bytes before it reports failure, so there is partial content that must not reach
    // old.txt.
    auto halfThenFail = [](FILE* file) -> std::optional<std::string> {
        std::fputs("half", file);
        return "disk full";
    };
    auto writeNew = [](FILE* file) -> std::optional<std::string> {
        std::fputs("new", file);
        return std::nullopt;
    };
    struct Case {
        const char* name;
        fs::path path;
        FileSystem::FileWriter writer;
        bool readOnlyFolder;
        std::string reason;  // empty: the system's own words
    } cases[] = {
        {"the writer fails", readOnly / "old.txt", halfThenFail, false, "disk full"},
        {"the folder is read-only", readOnly / "old.txt", writeNew, true, ""},
        {"the folder is missing", dir.path / "no" / "old.txt", writeNew, false, ""},
        {"a directory is in the way", readOnly / "a_directory", writeNew, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readOnlyFolder && !readOnlyHolds) continue;
        if (c.readOnlyFolder)
            fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
        auto why = FileSystem::writeFileWhole(c.path.string(), c.writer);
        // Restored before the assertions, because a failing ASSERT_TRUE leaves the test at once
        // and the next case needs a writable folder.
        fs::permissions(readOnly, fs::perms::owner_all);
        ASSERT_TRUE(why);
        if (c.reason.empty())
            EXPECT_FALSE(why->empty());
        else
            EXPECT_EQ(*why, c.reason);
        EXPECT_EQ(FileSystem::readFile((readOnly / "old.txt").string()), bytesOf("old"));
        EXPECT_TRUE(fs::is_directory(readOnly / "a_directory"));
        // The two entries are old.txt and a_directory.
        EXPECT_EQ(entries(readOnly), 2u) << "no partial file is left behind";
    }
    // A failed write must not create the missing parent folder.
    EXPECT_FALSE(fs::exists(dir.path / "no"));
}

}  // namespace
