#pragma once
// Heap allocations counted at the allocation functions themselves: malloc, calloc, realloc, reallocarray,
// the aligned ones (memalign, posix_memalign, aligned_alloc, valloc, pvalloc) and so every operator new,
// whatever library asks. Only programs linked with drenn_allocation_counter (the tests, the benchmarks)
// count; the game itself keeps the C library's functions untouched.
#include <cstdint>

namespace test_support {

// False in sanitizer builds, whose allocator must not be replaced: tests of the counts skip there.
#ifdef DRENN_SANITIZED_ALLOCATOR
inline constexpr bool kAllocationsCounted = false;
#else
inline constexpr bool kAllocationsCounted = true;
#endif

class AllocationCounter {
public:
    // Allocations made so far by every thread of the process.
    static std::uint64_t Total();
    // Allocations made so far by the calling thread.
    static std::uint64_t ThisThread();
};

// Counts the calling thread's allocations from its construction on.
class AllocationScope {
public:
    AllocationScope() : m_Start(AllocationCounter::ThisThread()) {}
    std::uint64_t count() const { return AllocationCounter::ThisThread() - m_Start; }

private:
    std::uint64_t m_Start;
};

}  // namespace test_support
