/*
 * Replaces the global operator new and delete to keep a running count of the bytes this program's
 * own code holds. Each new passes its return address to Allocate, which looks it up in the code
 * ranges of the executable and libstdc++ and notes the verdict in a header before the block. Free
 * reads that header, so a block leaves the count exactly as it entered, whoever deletes it. Under
 * the sanitizers none of this is compiled and OwnHeapBytes has no count to give.
 */
#include "tests/harness/OwnHeap.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SALON_OWN_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// This test has an #if of its own because a preprocessor without __has_feature could not parse the
// call form.
#define SALON_OWN_HEAP 0
#endif
#endif
#ifndef SALON_OWN_HEAP
#define SALON_OWN_HEAP 1
#endif

#if SALON_OWN_HEAP
#include <link.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Relaxed order is enough, as the number guards no other data. It is initialised at compile time,
// so allocations made before main are counted too.
std::atomic<long> ownBytes{0};

// Code whose allocations are ours: the executable's, and the standard library's out-of-line
// parts it calls (a std::string grows in there).
struct Text {
    // Index 0 is the executable and 1 is libstdc++. A range not found stays 0 to 0 and matches no
    // address.
    uintptr_t begin[2] = {}, end[2] = {};
};

Text FindOwnText() {
    Text text;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // dl_iterate_phdr takes a plain function pointer, so the lambda captures nothing and
            // the result travels through the void pointer.
            auto* t = static_cast<Text*>(out);
            // The first object listed is the executable itself.
            int which = t->end[0] == 0 ? 0 : std::strstr(info->dlpi_name, "libstdc++") ? 1 : -1;
            // Returning 0 goes on to the next object; another value would end the walk.
            if (which < 0) return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type == PT_LOAD && (ph.p_flags & PF_X)) {
                    // The address at run time is the load base plus the segment's own: base
                    // 0x10000, p_vaddr 0x1000 and p_memsz 0x500 give 0x11000 up to, not including,
                    // 0x11500.
                    t->begin[which] = info->dlpi_addr + ph.p_vaddr;
                    t->end[which] = t->begin[which] + ph.p_memsz;
                }
            }
            return 0;
        },
        &text);
    return text;
}

bool CalledFromOurs(void* caller) {
    // Looked up once, during the first allocation. FindOwnText must therefore not use operator new
    // itself, or it would re-enter this initialisation.
    static const Text text = FindOwnText();
    auto at = reinterpret_cast<uintptr_t>(caller);
    for (int i = 0; i < 2; ++i)
        if (at >= text.begin[i] && at < text.end[i]) return true;
    return false;
}

// Each block carries its start and its size (negative when it is not ours) just before the
// pointer handed out, so any delete finds what its new counted.
struct Header {
    void* start;
    long size;
};

void* Allocate(size_t size, size_t align, void* caller, bool nothrow) {
    align = align < alignof(Header) ? alignof(Header) : align;
    // The header's size rounded up to a multiple of align, so the pointer handed out keeps the
    // alignment. With a 16-byte Header, align 8 gives 16 and align 64 gives 64.
    size_t front = (sizeof(Header) + align - 1) / align * align;
    void* start = nullptr;
    if (posix_memalign(&start, align, front + size) != 0) {
        if (nothrow) return nullptr;
        throw std::bad_alloc();
    }
    void* user = static_cast<char*>(start) + front;
    bool ours = CalledFromOurs(caller);
    // The size asked for is stored, without the front part: 100 bytes for our code store 100, for
    // a library -100.
    static_cast<Header*>(user)[-1] = {start, ours ? long(size) : -long(size)};
    if (ours) ownBytes.fetch_add(long(size), std::memory_order_relaxed);
    return user;
}

void Free(void* user) {
    // Deleting null is allowed, and there is no header in front of it to read.
    if (!user) return;
    Header h = static_cast<Header*>(user)[-1];
    if (h.size > 0) ownBytes.fetch_sub(h.size, std::memory_order_relaxed);
    std::free(h.start);
}

}  // namespace

// Has to be a macro: in a helper function it would give an address inside these operators, and
// every block would look like ours.
#define CALLER __builtin_return_address(0)
void* operator new(size_t n) { return Allocate(n, 0, CALLER, false); }
void* operator new[](size_t n) { return Allocate(n, 0, CALLER, false); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n, 0, CALLER, true);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n, 0, CALLER, true);
}
void* operator new(size_t n, std::align_val_t a) { return Allocate(n, size_t(a), CALLER, false); }
void* operator new[](size_t n, std::align_val_t a) { return Allocate(n, size_t(a), CALLER, false); }
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(n, size_t(a), CALLER, true);
}
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(n, size_t(a), CALLER, true);
}
// The size and alignment that some forms pass are ignored, since the header already holds the
// block's true start and counted size.
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Free(p); }
#endif

namespace testing_support {

long OwnHeapBytes() {
#if SALON_OWN_HEAP
    return ownBytes.load(std::memory_order_relaxed);
#else
    return -1;
#endif
}

}  // namespace testing_support
