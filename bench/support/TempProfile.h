#pragma once
// A temporary folder for a benchmark's save store or cache, removed when done.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace velvoria::bench {

class TempProfile {
 public:
  TempProfile() {
    char pattern[] = "/tmp/velvoria-bench-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
  }
  ~TempProfile() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempProfile(const TempProfile&) = delete;
  TempProfile& operator=(const TempProfile&) = delete;

  bool Ok() const { return !path_.empty(); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace velvoria::bench
