// libFuzzer target for the level reader: scripts/fuzz-levels builds and runs it.
#include <cstdio>
#include <cstdlib>

#include "LevelReaderProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto failure = velvoria::CheckLevelReaderProperty(std::span<const std::uint8_t>(data, size));
  if (failure) {
    std::fprintf(stderr, "level reader property broken: %s\n", failure->c_str());
    std::abort();
  }
  return 0;
}
