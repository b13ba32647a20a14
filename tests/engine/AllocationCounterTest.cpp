/*
 * Checks that AllocationCounter sees exactly one allocation for each heap entry point in the
 * table, from malloc to nothrow operator new. Each table row allocates and frees a block at once,
 * and one loop runs the rows inside a fresh AllocationScope, so a call that reached two counted
 * functions would show as 2. The test is skipped where the counter is not compiled to count.
 */
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <stdlib.h>

#include <new>

namespace {

using test_support::AllocationCounter;
using test_support::AllocationScope;

// Every way of asking the heap counts once, whichever library asks; releasing counts nothing.
TEST(AllocationCounter, CountsEveryAllocationFunction) {
    if (!test_support::kAllocationsCounted) GTEST_SKIP() << "the sanitizers own the allocation functions";
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, which is why block and
        // size are static.
        void (*allocate)();
    };
    // Through a volatile pointer, so the compiler cannot drop an allocation freed at once.
    static void* volatile block = nullptr;
    static volatile std::size_t size = 48;
    const Case cases[] = {
        {"malloc",
         [] {
             block = malloc(size);
             free(block);
         }},
        {"calloc",
         [] {
             block = calloc(2, size);
             free(block);
         }},
        {"realloc",
         [] {
             block = realloc(nullptr, size);
             free(block);
         }},
        {"reallocarray",
         [] {
             block = reallocarray(nullptr, 2, size);
             free(block);
         }},
        {"aligned_alloc",
         [] {
             // The size is a multiple of the alignment, as aligned_alloc asks: 64 * 48 = 3072.
             block = aligned_alloc(64, 64 * size);
             free(block);
         }},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             if (posix_memalign(&p, 64, size) == 0) block = p;
             free(block);
         }},
        {"memalign",
         [] {
             block = memalign(32, size);
             free(block);
         }},
        {"valloc",
         [] {
             block = valloc(size);
             free(block);
         }},
        {"operator new",
         [] {
             block = ::operator new(size);
             ::operator delete(block);
         }},
        {"operator new[]",
         [] {
             block = ::operator new[](size);
             ::operator delete[](block);
         }},
        {"aligned new",
         [] {
             block = ::operator new (size, std::align_val_t{128});
             ::operator delete (block, std::align_val_t{128});
         }},
        {"nothrow new",
         [] {
             block = ::operator new(size, std::nothrow);
             ::operator delete(block);
         }},
    };
    for (const Case& c : cases) {
        const std::uint64_t total = AllocationCounter::Total();
        AllocationScope scope;
        c.allocate();
        EXPECT_EQ(scope.count(), 1u) << c.what;
        // A lower bound, since the check above runs between the two readings of the total and may
        // allocate too.
        EXPECT_GE(AllocationCounter::Total() - total, 1u) << c.what;
    }
    AllocationScope none;
    // Freeing null is a no-op in C and must leave the count at zero.
    free(nullptr);
    EXPECT_EQ(none.count(), 0u);
}

}  // namespace
