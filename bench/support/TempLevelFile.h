#pragma once
// A level source compiled into a level file in the temporary folder, removed again when done: the
// benchmarks' own small levels, played through --level-file as any level file is.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "LevelSource.h"
#include "game/model/LevelCodec.h"
#include "game/model/LevelInfo.h"

namespace velvoria::bench {

class TempLevelFile {
 public:
  TempLevelFile(const std::string& name, const std::string& source) {
    LevelInfo info;
    if (!LevelSource::Parse(source, info, error_)) {
      error_ = "the benchmark level does not parse: " + error_;
      return;
    }
    auto bytes = LevelCodec::Encode(info);
    if (!bytes) {
      error_ = "the benchmark level does not encode: " + bytes.Error().Describe();
      return;
    }
    path_ = (std::filesystem::temp_directory_path() /
             ("velvoria-bench-" + std::to_string(getpid()) + "-" + name + ".txt"))
                .string();
    std::ofstream out(path_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.Value().data()), std::streamsize(bytes.Value().size()));
    if (!out) error_ = "cannot write " + path_;
  }
  ~TempLevelFile() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove(path_, ec);
  }
  TempLevelFile(const TempLevelFile&) = delete;
  TempLevelFile& operator=(const TempLevelFile&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
};

}  // namespace velvoria::bench
