#pragma once
// CPU time of the calling thread, the clock Google Benchmark reports as "CPU": for benchmarks that time
// parts of an iteration by hand.

#include <time.h>

namespace velvoria::bench {

inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace velvoria::bench
