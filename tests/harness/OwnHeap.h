#pragma once

#include <cstddef>

namespace testing_support {

// Bytes that C++ code of this program holds through operator new, counted apart from what the
// libraries it loads hold (the GL driver's shader compiler is C++ too). Allocations are told
// apart by the caller of operator new: code in this executable is ours. Under the sanitizers
// the count is off (their allocators stay in charge) and this gives -1.
long OwnHeapBytes();

}  // namespace testing_support
