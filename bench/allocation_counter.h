#pragma once

#include <cstdint>

/// Number of heap allocations (calls of any global operator new) made by the process so
/// far. The benchmark binaries replace the global operator new and delete to count them.
std::uint64_t allocation_count();

/// True when an allocation made here is counted: the replacement is linked in.
bool allocation_counter_works();
