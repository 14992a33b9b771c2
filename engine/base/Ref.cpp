#include "engine/base/Ref.h"

#include <cassert>

namespace engine {

namespace {
size_t& live() {
    static size_t n = 0;
    return n;
}
}  // namespace

Ref::Ref() { ++live(); }
Ref::~Ref() { --live(); }

size_t Ref::liveObjects() { return live(); }

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease others; those wait for the
    // next drain. The swap keeps both vectors' capacity, so a steady frame allocates nothing.
    draining_.swap(objects_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
}

}  // namespace engine
