#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Intrusive reference count. Objects start with one reference; `create()` functions hand
// that reference to the autorelease pool, which drops it after the frame, so an object that
// nobody retained by then is freed.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release();
    Ref* autorelease();
    unsigned refCount() const { return refCount_; }

    // Objects alive in the process; tests use it to prove that trees are freed.
    static size_t liveObjects();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned refCount_ = 1;
};

// The pool the director drains after every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// Finishes a two-phase creation: runs init() and hands the object to the autorelease pool, or
// frees it and gives none when init() fails.
template <class T>
T* initialized(T* object) {
    if (!object) return nullptr;
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Owning pointer for objects kept outside the node tree.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

}  // namespace engine
