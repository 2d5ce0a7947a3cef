#pragma once

#include <cstdint>

namespace bench
{

// Counts the heap this thread takes from now on (DecodeBench's allocation
// hook), until mostHeapHeld, which gives the most it held at once. A
// sanitizer build counts nothing (0).
void countHeap();
std::int64_t mostHeapHeld();

} // namespace bench
