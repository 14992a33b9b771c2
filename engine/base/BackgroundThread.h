#pragma once

namespace engine {

// Lowers the calling thread below the render thread, so that loading in the background never
// takes the processor from a frame (as a phone's background priority does).
void RunInBackground();

}  // namespace engine
