#pragma once

namespace bench
{
// True when the run asks each benchmark for less than a tenth of a second
// (--benchmark_min_time, as CI's one short run of every benchmark does):
// material that takes long to make is made short then.
bool isShortRun();
} // namespace bench
