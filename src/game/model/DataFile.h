#pragma once
// Loading one of the game's data files by resource name: the text read through the resource loader and
// handed to the record's own `Parse(text, &reason)`. A missing file or a refused text yields nothing,
// with the file's name and the reason in `error`.

#include <optional>
#include <string>

#include "engine/assets/ResourceLoader.h"

namespace velvoria {

template <class Record>
std::optional<Record> LoadDataFile(const std::string& name, std::string* error) {
  const std::optional<std::string> text = engine::ResourceLoader::Default().LoadText(name);
  if (!text) {
    if (error) *error = name + " is missing";
    return std::nullopt;
  }
  std::string reason;
  std::optional<Record> record = Record::Parse(*text, &reason);
  if (!record && error) *error = name + ": " + reason;
  return record;
}

}  // namespace velvoria
