#pragma once

#include <memory>
#include <string>

namespace host {

// Draws the game into an offscreen surface of the window's pixel size so that scripts can
// take screenshots. Without a GL context the game still runs; screenshots then fail.
class HeadlessRenderer {
public:
    HeadlessRenderer(int width, int height);
    ~HeadlessRenderer();
    void attach();
    bool screenshot(const std::string& file);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

}  // namespace host
