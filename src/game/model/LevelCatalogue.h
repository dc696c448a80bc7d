#pragma once
// The shipped levels' records, each decoded from its file the first time it is asked for and kept for
// the rest of the process: the board at set-up, the map's level buttons (which need only a level's
// difficulty), the play window, the level windows and the resume offer all read levels here, so a level
// is decoded once however often the map is opened. A record saved by the level tool is read afresh,
// and so is every level once the resource root changes (tests point it at levels of their own).

#include <filesystem>
#include <map>
#include <optional>

#include "game/model/Enums.h"
#include "game/model/LevelInfo.h"
#include "game/msnrbf/MsnrbfGraph.h"

namespace velvoria {

class LevelCatalogue {
 public:
  // The catalogue over the default resource loader.
  static LevelCatalogue& Default();

  // The record of a level, or null: without a data file (*error left alone), or with *error set when
  // the file cannot be decoded. The pointer stays valid until the level is forgotten.
  const LevelInfo* Find(int level, MsnrbfError* error = nullptr);
  // A level's difficulty, or none without a readable record.
  std::optional<LevelHardness> Hardness(int level);

  // The level (or every level) is read from its file again at its next request.
  void Forget(int level);
  void ForgetAll();

 private:
  struct Entry {
    std::optional<LevelInfo> info;
    std::optional<MsnrbfError> error;  // set when the file exists but cannot be decoded
  };
  std::map<int, Entry> levels_;
  std::filesystem::path root_;  // the resource root the kept records were read from
};

}  // namespace velvoria
