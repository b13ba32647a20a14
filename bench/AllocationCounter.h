#pragma once
#include <cstdint>

namespace bench {
// Heap allocations made by the process so far (the benchmark binary replaces operator new to count them).
uint64_t Allocations();
}  // namespace bench
