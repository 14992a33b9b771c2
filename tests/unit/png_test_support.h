#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"

#ifndef SALON_TEST_DATA_DIR
#error "SALON_TEST_DATA_DIR must name the shared test-data folder"
#endif

namespace pngtest {

inline std::filesystem::path pngData() {
    return std::filesystem::path(SALON_TEST_DATA_DIR) / "png";
}

// Collects log lines while alive, so a test can count them.
struct LogLines {
    LogLines() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { engine::setLogSink({}); }
    std::vector<std::string> lines;
};

// A fresh directory under the system's temporary folder, removed again at the end.
struct TempDir {
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

}  // namespace pngtest
