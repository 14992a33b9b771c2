#pragma once

#include <memory>
#include <string>

namespace host {

// An offscreen surface of the window's pixel size that the game draws into, so scripts can
// take screenshots. Without a GL context the game still runs; screenshots then fail.
class HeadlessRenderer {
public:
    HeadlessRenderer(int width, int height);
    ~HeadlessRenderer();
    void attach();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

}  // namespace host
