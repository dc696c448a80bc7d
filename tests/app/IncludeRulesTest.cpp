// The folders of src/ include one another in one direction only, as src/game/README.md draws it: every
// "#include" of a game or engine header is checked against the folders its own folder may include.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace velvoria {
namespace {

namespace fs = std::filesystem;

// The folder of a path under src/: "engine" for anything in the engine, "game/board" for the board,
// "app" for the app.
std::string FolderOf(const std::string& relative) {
  // rfind with position 0 matches only at the start, so it works as a prefix test. The engine's
  // subfolders all collapse into one name, so includes among them count as the same folder.
  if (relative.rfind("engine/", 0) == 0) return "engine";
  if (relative.rfind("game/", 0) == 0) {
    // The search starts at 5, just past "game/": for "game/board/GameBoard.h" it finds the slash
    // at 10 and yields "game/board". A file directly in game/ yields "game", which has no entry in
    // the table.
    const auto slash = relative.find('/', 5);
    return slash == std::string::npos ? "game" : relative.substr(0, slash);
  }
  const auto slash = relative.find('/');
  return slash == std::string::npos ? "" : relative.substr(0, slash);
}

const std::map<std::string, std::set<std::string>>& Allowed() {
  static const std::map<std::string, std::set<std::string>> allowed = [] {
    std::map<std::string, std::set<std::string>> a;
    a["engine"] = {};
    a["game/model"] = {"engine"};
    a["game/services"] = {"engine", "game/model"};
    for (const char* collaborator : {"game/specials", "game/missions", "game/boosters"})
      a[collaborator] = {"engine", "game/model", "game/services"};
    a["game/daily"] = {"engine", "game/model"};
    a["game/progress"] = {"engine", "game/model", "game/daily"};
    a["game/tutorial"] = {"engine", "game/model", "game/services"};
    a["game/meta"] = {"engine", "game/model", "game/services", "game/progress"};
    a["game/board"] = {"engine",        "game/model",    "game/services", "game/specials", "game/missions",
                       "game/boosters", "game/progress", "game/meta",     "game/tutorial"};
    a["game/ui"] = a["game/board"];
    a["game/ui"].insert("game/board");
    a["game/ui"].insert("game/daily");
    a["game/map"] = a["game/ui"];
    a["game/map"].insert("game/ui");
    a["game/scenes"] = a["game/map"];
    a["game/scenes"].insert("game/map");
    a["app"] = a["game/scenes"];
    a["app"].insert("game/scenes");
    // The level codec's results carry the MS-NRBF codec's types, so whoever reads levels may name them;
    // the codec itself includes nothing of ours, not even the engine.
    for (auto& [folder, may] : a)
      if (may.count("game/model")) may.insert("game/msnrbf");
    a["game/model"].insert("game/msnrbf");
    a["game/msnrbf"] = {};
    return a;
  }();
  return allowed;
}

TEST(IncludeRulesTest, EveryIncludePointsDownTheLayers) {
  const fs::path src = fs::path(VELVORIA_DATA_DIR).parent_path() / "src";
  // The "re" delimiter is needed because the pattern itself contains )", which would end a plain
  // raw string. Group 1 is the path without its quotes.
  const std::regex include(R"re(^\s*#\s*include\s*"((engine|game|app)/[^"]+)")re");
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string relative = fs::relative(entry.path(), src).generic_string();
    const std::string from = FolderOf(relative);
    if (from.empty()) continue;  // main.cpp wires everything
    auto rules = Allowed().find(from);
    // Stops the test here, as rules is dereferenced below.
    ASSERT_NE(rules, Allowed().end())
        << relative << ": its folder " << from << " is not in src/game/README.md's table";
    std::ifstream in(entry.path());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string to = FolderOf(match[1].str());
      ++checked;
      // A folder is not in its own set, so this must come before the lookup.
      if (to == from) continue;
      EXPECT_TRUE(rules->second.count(to)) << relative << ":" << number << " includes " << match[1]
                                           << ", but " << from << " may not include " << to;
    }
  }
  // Keeps the test from passing when hardly any includes were found.
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace velvoria
