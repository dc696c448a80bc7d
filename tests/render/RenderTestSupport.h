#pragma once
// Helpers shared by the render tests: a temporary folder removed on scope exit, small SVG files and
// colour comparisons with a tolerance for antialiasing and rounding.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Math.h"

namespace velvoria::engine::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("velvoria-render-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path Write(const std::string& name, const std::string& content) const {
    std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::filesystem::path path_;
};

// A 100 x 100 SVG with the given body.
inline std::string Svg(const std::string& body) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>" + body +
         "</svg>";
}

inline bool Near(Color a, Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// How far a colour may be off after undoing 8-bit premultiplication at alpha `a`: half a step of
// the premultiplied value, scaled back up by 255 / a.
inline int UnpremultiplyTolerance(int a) {
  return 2 + 128 / std::max(a, 1);
}

inline std::string ToString(Color c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return buffer;
}

}  // namespace velvoria::engine::testing

// Lets EXPECT_EQ print colours readably.
namespace velvoria::engine {
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << testing::ToString(c);
}
}  // namespace velvoria::engine
