#include "engine/assets/ResourceLoader.h"

#include <cstdlib>
#include <memory>

#include "engine/assets/FileRead.h"

namespace velvoria::engine {

namespace {
constexpr const char* kExtensions[] = {".txt", ".bytes", ".xml", ".json", ".svg", ""};

std::unique_ptr<ResourceLoader>& DefaultLoader() {
  static std::unique_ptr<ResourceLoader> loader;
  return loader;
}

// A resource name is a relative path of plain segments: no "..", no root, no empty segments.
bool SafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  if (name.find('\0') != std::string::npos) return false;
  for (const auto& part : std::filesystem::path(name))
    if (part == ".." || part == "." || part.empty()) return false;
  return true;
}
}  // namespace

ResourceLoader::ResourceLoader(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> ResourceLoader::Resolve(const std::string& name) const {
  if (!SafeName(name)) return std::nullopt;
  for (const char* ext : kExtensions) {
    std::filesystem::path p = root_ / (name + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ResourceLoader::LoadBytes(const std::string& name) const {
  auto path = Resolve(name);
  if (!path) return std::nullopt;
  // A file that exists but cannot be read counts as missing.
  return ReadWholeFile(*path);
}

std::optional<std::string> ResourceLoader::LoadText(const std::string& name) const {
  auto bytes = LoadBytes(name);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::filesystem::path ResourceLoader::ShippedDataRoot() {
  if (const char* env = std::getenv("VELVORIA_DATA"); env && *env) return env;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return DataRootBeside(ec ? std::filesystem::path() : program.parent_path());
}

std::filesystem::path ResourceLoader::DataRootBeside(const std::filesystem::path& programFolder) {
  std::error_code ec;
  if (!programFolder.empty()) {
    const std::filesystem::path installed = programFolder / VELVORIA_DATA_FROM_BINDIR;
    if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal();
  }
  if (std::filesystem::is_directory(VELVORIA_DATA_DIR, ec)) return VELVORIA_DATA_DIR;
  return VELVORIA_INSTALLED_DATA_DIR;
}

ResourceLoader& ResourceLoader::Default() {
  auto& loader = DefaultLoader();
  if (!loader) loader = std::make_unique<ResourceLoader>(ShippedDataRoot());
  return *loader;
}

void ResourceLoader::SetDefaultRoot(const std::filesystem::path& root) {
  // The loader itself stays: holders of Default() (the animation library keeps a reference for the
  // process) read from the new root, instead of from a freed loader.
  Default().root_ = root;
}

}  // namespace velvoria::engine
