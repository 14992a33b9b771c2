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
    // Ends a frame as a swap would: waits for the drawing to be done. Without it the GL
    // driver queues frame after frame and its memory grows without bound.
    void present();
    // A new context in place of the old one, which is destroyed with all its GL objects.
    void replaceContext();

private:
    bool makeContext(const char* which);  // `which`: "" or "new ", for the log line
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

}  // namespace host
