#pragma once
// Loads named resources from the data folder: "Levels/Level7" is data/Levels/Level7.txt,
// "Localisation/English" is data/Localisation/English.xml. A missing resource yields none.
// Used by the level loader, the localisation, the map records and the asset caches.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velvoria::engine {

class ResourceLoader {
 public:
  explicit ResourceLoader(std::filesystem::path root);

  // Raw bytes of the first file "<root>/<name><ext>" that exists, trying the known extensions
  // (.txt, .bytes, .xml, .json, .svg, none). Names that climb out of the root ("..", absolute) yield none.
  std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& name) const;
  std::optional<std::string> LoadText(const std::string& name) const;
  // The path a name resolves to, if such a file exists.
  std::optional<std::filesystem::path> Resolve(const std::string& name) const;

  const std::filesystem::path& Root() const { return root_; }

  // The loader of the running game (the data folder by default; tests may point it elsewhere). It lives
  // for the process, so a reference to it stays valid when its root is changed.
  static ResourceLoader& Default();
  static void SetDefaultRoot(const std::filesystem::path& root);
  // The data folder shipped with the game: $VELVORIA_DATA if set, else DataRootBeside the running
  // program's folder.
  static std::filesystem::path ShippedDataRoot();
  // The data folder for a program in `programFolder` (empty when unknown): the installed one beside it
  // (bin/../share/velvoria), so an installed game reads its own data even where the checkout it was
  // built from is still there; else that checkout's data folder; else the folder configured at install.
  static std::filesystem::path DataRootBeside(const std::filesystem::path& programFolder);

 private:
  std::filesystem::path root_;
};

}  // namespace velvoria::engine
