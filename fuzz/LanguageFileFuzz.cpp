// libFuzzer target for the language-file reader: scripts/fuzz-levels language builds and runs it.
#include <cstdio>
#include <cstdlib>

#include "LanguageFileProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto failure = velvoria::CheckLanguageFileProperty(std::span<const std::uint8_t>(data, size));
  if (failure) {
    std::fprintf(stderr, "language reader property broken: %s\n", failure->c_str());
    std::abort();
  }
  return 0;
}
