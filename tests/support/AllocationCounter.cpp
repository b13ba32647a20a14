#include "tests/support/AllocationCounter.h"

#include <errno.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

// The C library's own entry points; the replacements below count, then forward to them. Memory from
// any of them is released by the C library's free, so free itself needs no replacement.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
}

namespace {
std::atomic<std::uint64_t> g_Total{0};
thread_local std::uint64_t t_ThisThread = 0;

inline void Count() {
    g_Total.fetch_add(1, std::memory_order_relaxed);
    ++t_ThisThread;
}

[[maybe_unused]] bool PowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

[[maybe_unused]] std::size_t PageSize() {
    const long page = ::sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(page) : 4096;
}
}  // namespace

namespace test_support {
std::uint64_t AllocationCounter::Total() { return g_Total.load(std::memory_order_relaxed); }
std::uint64_t AllocationCounter::ThisThread() { return t_ThisThread; }
}  // namespace test_support

#ifndef DRENN_SANITIZED_ALLOCATOR
extern "C" {

void* malloc(std::size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}

// A realloc that only frees (size 0) or keeps the block still counts: the caller asked the heap.
void* realloc(void* p, std::size_t size) noexcept {
    Count();
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    if (!PowerOfTwo(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    return memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (!PowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size) noexcept { return memalign(PageSize(), size); }

void* pvalloc(std::size_t size) noexcept {
    const std::size_t page = PageSize();
    std::size_t rounded = 0;
    if (__builtin_add_overflow(size, page - 1, &rounded)) {
        errno = ENOMEM;
        return nullptr;
    }
    return memalign(page, rounded & ~(page - 1));
}

}  // extern "C"
#endif
