// libFuzzer target for the reader of the level kept in progress: scripts/fuzz-levels resume builds and
// runs it.
#include <cstdio>
#include <cstdlib>

#include "ResumeRecordProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto failure = velvoria::CheckResumeRecordProperty(std::span<const std::uint8_t>(data, size));
  if (failure) {
    std::fprintf(stderr, "resume record property broken: %s\n", failure->c_str());
    std::abort();
  }
  return 0;
}
