#pragma once

namespace engine {

// GL names belong to the context that made them. When that context is lost, the new one hands
// out the same numbers for other objects, so an object made before the loss must forget its
// names, never delete them. Each object remembers the generation its names were made in.
class GLGeneration {
public:
    static unsigned current() { return counter(); }
    // The old context is gone: every name made so far is dead.
    static void advance() { ++counter(); }

private:
    static unsigned& counter() {
        static unsigned generation = 1;
        return generation;
    }
};

}  // namespace engine
