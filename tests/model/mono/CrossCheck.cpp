// Our side of the level-file cross-check with Mono's BinaryFormatter (run by CrossCheck.cmake).
//   check-csharp DIR : every cs_<case>.txt written by C# decodes to the values in cs_<case>.json, and our
//                      writer, given those values, writes the very bytes .NET wrote.
//   write-ours DIR   : writes ours_<case>.txt with our writer from every cs_<case>.json.
//   check-ours DIR   : what C# read from ours_<case>.txt (ours_<case>.read.json) equals cs_<case>.json,
//                      and C#'s own serialisation of it (ours_<case>.again) equals our bytes.
// Prints one line per mismatch; exits 1 if there was any.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelJson.h"
#include "game/model/LevelCodec.h"

namespace {

namespace fs = std::filesystem;
using velvoria::LevelCodec;
using velvoria::LevelInfo;
using velvoria::LevelJson;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The cases C# wrote, by name ("numbers" for cs_numbers.json).
std::vector<std::string> Cases(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const auto file = entry.path().filename().string();
    if (file.starts_with("cs_") && file.ends_with(".json")) names.push_back(file.substr(3, file.size() - 8));
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool Expected(const fs::path& dir, const std::string& name, LevelInfo& info) {
  std::string error;
  if (!LevelJson::FromText(ReadAll(dir / ("cs_" + name + ".json")), info, error)) {
    std::cout << name << ": the C# expectation does not parse: " << error << "\n";
    return false;
  }
  return true;
}

int CheckCsharp(const fs::path& dir) {
  int failures = 0;
  const auto names = Cases(dir);
  for (const auto& name : names) {
    const int before = failures;
    LevelInfo expected;
    if (!Expected(dir, name, expected)) {
      ++failures;
      continue;
    }
    const auto bytes = Bytes(ReadAll(dir / ("cs_" + name + ".txt")));
    auto decoded = LevelCodec::Decode(bytes);
    if (!decoded) {
      std::cout << name << ": our reader fails on the C# file: " << decoded.Error().Describe() << "\n";
      ++failures;
      continue;
    }
    if (!(decoded.Value() == expected)) {
      std::cout << name << ": decoded values differ from C#'s:\n"
                << LevelJson::ToText(decoded.Value()) << "expected:\n"
                << LevelJson::ToText(expected);
      ++failures;
    }
    // Files of the plain classes, written through the setters, must come out of our writer byte for byte.
    if (!name.starts_with("props_") && !name.starts_with("raw_")) {
      const auto ours = LevelCodec::Encode(expected);
      if (!ours || ours.Value() != bytes) {
        std::cout << name << ": our writer's bytes differ from .NET's for the same record\n";
        ++failures;
      }
    }
    if (failures == before) std::cout << name << ": our reader agrees with .NET\n";
  }
  if (names.empty()) {
    std::cout << "no C# cases found in " << dir << "\n";
    return 1;
  }
  return failures == 0 ? 0 : 1;
}

int WriteOurs(const fs::path& dir) {
  for (const auto& name : Cases(dir)) {
    LevelInfo info;
    if (!Expected(dir, name, info)) return 1;
    const auto encoded = LevelCodec::Encode(info);
    if (!encoded) {
      std::cout << name << ": cannot encode: " << encoded.Error().Describe() << "\n";
      return 1;
    }
    std::ofstream out(dir / ("ours_" + name + ".txt"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(encoded.Value().data()),
              static_cast<std::streamsize>(encoded.Value().size()));
  }
  return 0;
}

int CheckOurs(const fs::path& dir) {
  int failures = 0;
  for (const auto& name : Cases(dir)) {
    const int before = failures;
    LevelInfo expected;
    LevelInfo read;
    std::string error;
    if (!Expected(dir, name, expected)) return 1;
    const auto readPath = dir / ("ours_" + name + ".read.json");
    if (!fs::exists(readPath)) {
      std::cout << name << ": C# did not read our file\n";
      ++failures;
      continue;
    }
    if (!LevelJson::FromText(ReadAll(readPath), read, error)) {
      std::cout << name << ": C#'s reading does not parse: " << error << "\n";
      ++failures;
      continue;
    }
    if (!(read == expected)) {
      std::cout << name << ": C# read other values from our file:\n" << LevelJson::ToText(read);
      ++failures;
    }
    if (ReadAll(dir / ("ours_" + name + ".again")) != ReadAll(dir / ("ours_" + name + ".txt"))) {
      std::cout << name << ": .NET serialises what it read from our file to other bytes than ours\n";
      ++failures;
    }
    if (failures == before) std::cout << name << ": .NET reads our writer's file back to the same values\n";
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: model_mono_crosscheck check-csharp|write-ours|check-ours DIR\n";
    return 2;
  }
  const std::string command = argv[1];
  const fs::path dir = argv[2];
  if (command == "check-csharp") return CheckCsharp(dir);
  if (command == "write-ours") return WriteOurs(dir);
  if (command == "check-ours") return CheckOurs(dir);
  std::cerr << "unknown command " << command << "\n";
  return 2;
}
