/*
 * Drives the level tool in-process, with argument lists in and an exit status plus captured output
 * and error text back. The tests show the status convention: 0 for success, 1 for a file that is
 * refused or has problems, 2 for wrong usage. Conversions are checked as round trips against the
 * shipped levels, with results compared byte for byte. Each test works in its own temporary
 * folder, and files written there by one command become the input of the next.
 */
#include "LevelsTool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "LevelJson.h"
#include "TestLevels.h"
#include "game/model/LevelCodec.h"

namespace velvoria {
namespace {

struct Run {
  int status;
  std::string out;
  std::string err;
};

Run Tool(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  // The tool must finish before the two streams are read, so the status is kept in a local first
  // and the result is built afterwards.
  const int status = LevelsTool::Run(args, out, err);
  return {status, out.str(), err.str()};
}

class LevelsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("velvoria-tool-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    // Binary mode keeps bytes that look like line ends unchanged. The stream closes when the
    // method returns, so a following Tool call sees the whole file.
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& name, const std::string& text) const {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(folder_ / name) << text;
  }

  std::filesystem::path folder_;
};

const std::string kLevel1 = testing::SourcePath("data/Levels/Level1.txt");

TEST_F(LevelsToolTest, BadArgumentsExitWithTwo) {
  // The cases cover no command at all, an unknown command, too few or too many files and an option
  // that dump does not take. Files such as "a" need not exist, because usage errors are found
  // before any file matters.
  for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                {"frobnicate"},
                                                                {"dump"},
                                                                {"dump", "a", "b"},
                                                                {"dump", "--json", "a"},
                                                                {"encode", "x.json"},
                                                                {"compile", "a.level"},
                                                                {"validate"}}) {
    const auto run = Tool(args);
    // The empty argument list has no args[0], so the failure text must check for it first.
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
  }
  const auto help = Tool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("velvoria-levels validate FILE..."), std::string::npos);
}

TEST_F(LevelsToolTest, DumpPrintsTheRecordAsJson) {
  const auto run = Tool({"dump", kLevel1});
  ASSERT_EQ(run.status, 0) << run.err;
  // An ordered_json keeps members in the order they were printed, which is what makes the check on
  // the first key meaningful; the plain json type would sort them by name.
  const auto json = nlohmann::ordered_json::parse(run.out);
  EXPECT_EQ(json.begin().key(), "Level");
  EXPECT_EQ(json["Level"], 1);
  EXPECT_EQ(json["Mission"], "NONE");
  EXPECT_TRUE(json["MissionInfo"].is_null());
  EXPECT_EQ(json["CellsMask"][0][0]["Type"], "SIMPLE");
  EXPECT_EQ(json["CellsMask"][6][0]["Type"], "GENERATOR");
  EXPECT_EQ(json["ItemsMask"][6][0]["Type"], -1);
  EXPECT_EQ(json["ItemsMask"][2][1]["Number"], 2);
}

TEST_F(LevelsToolTest, EncodeOfADumpGivesTheSameFile) {
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE(level);
    const auto file = testing::SourcePath("data/Levels/Level" + std::to_string(level) + ".txt");
    const auto dump = Tool({"dump", file});
    ASSERT_EQ(dump.status, 0) << dump.err;
    // Both files are overwritten on each pass, so a level is compared only with its own fresh
    // output.
    WriteText("dump.json", dump.out);
    ASSERT_EQ(Tool({"encode", Path("dump.json"), Path("again.txt")}).status, 0);
    EXPECT_EQ(testing::ReadBytes(Path("again.txt")), testing::ReadBytes(file));
    // A second dump shows that the text form is stable too, not just the binary one.
    EXPECT_EQ(Tool({"dump", Path("again.txt")}).out, dump.out);
  }
}

TEST_F(LevelsToolTest, DumpSourceCompilesBackToTheSameFile) {
  const auto source = Tool({"dump", "--source", kLevel1});
  ASSERT_EQ(source.status, 0) << source.err;
  EXPECT_NE(source.out.find("\nBoard\n"), std::string::npos);
  WriteText("Level1.level", source.out);
  // The output name matters here: compile compares the level number in it with the one in the
  // source, so Level1.txt is accepted and Level2.txt below is not.
  ASSERT_EQ(Tool({"compile", Path("Level1.level"), Path("Level1.txt")}).status, 0);
  EXPECT_EQ(testing::ReadBytes(Path("Level1.txt")), testing::ReadBytes(kLevel1));
  // A file named for another level is refused.
  const auto wrong = Tool({"compile", Path("Level1.level"), Path("Level2.txt")});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.err.find("the source is level 1 but the output is Level2.txt"), std::string::npos);
}

TEST_F(LevelsToolTest, CompileReplacesAFileOnlyWhenItsBytesChange) {
  const auto source = Tool({"dump", "--source", kLevel1});
  ASSERT_EQ(source.status, 0) << source.err;
  WriteText("Level1.level", source.out);
  ASSERT_EQ(Tool({"compile", Path("Level1.level"), Path("Level1.txt")}).status, 0);
  // An old time stamp shows whether the next compile touched the file.
  const auto old = std::filesystem::last_write_time(Path("Level1.txt")) - std::chrono::hours(24);
  // Going back a whole day makes a rewrite visible even where the file system keeps coarse time
  // stamps and both compiles fall in the same tick.
  std::filesystem::last_write_time(Path("Level1.txt"), old);

  // The same level again: the file is left as it was, time stamp and all.
  ASSERT_EQ(Tool({"compile", Path("Level1.level"), Path("Level1.txt")}).status, 0);
  EXPECT_EQ(std::filesystem::last_write_time(Path("Level1.txt")), old);
  EXPECT_EQ(testing::ReadBytes(Path("Level1.txt")), testing::ReadBytes(kLevel1));

  // A changed level replaces it.
  const auto moves = source.out.find("\nMoves ");
  ASSERT_NE(moves, std::string::npos);
  auto changed = source.out;
  // The search starts at moves + 1 to skip the newline that begins the match. For "\nMoves 25\n"
  // the replaced length is 9, so the closing newline stays and the next line is not joined on.
  changed.replace(moves, source.out.find('\n', moves + 1) - moves, "\nMoves 99");
  WriteText("Level1.level", changed);
  ASSERT_EQ(Tool({"compile", Path("Level1.level"), Path("Level1.txt")}).status, 0);
  EXPECT_NE(std::filesystem::last_write_time(Path("Level1.txt")), old);
  EXPECT_NE(testing::ReadBytes(Path("Level1.txt")), testing::ReadBytes(kLevel1));
  EXPECT_NE(Tool({"dump", Path("Level1.txt")}).out.find("\"Moves\": 99,"), std::string::npos);

  // Neither write left a temporary file behind.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Level1.level", "Level1.txt"}));
}

TEST_F(LevelsToolTest, DamagedFilesGiveAnOffsetAndStatusOne) {
  const auto bytes = testing::ReadBytes(kLevel1);
  // Guards the iterator arithmetic below, which would run past the end of a shorter file.
  ASSERT_GT(bytes.size(), 100u);
  Write("cut.txt", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 100));
  const auto cut = Tool({"dump", Path("cut.txt")});
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("offset "), std::string::npos) << cut.err;
  // Nothing may reach the output when decoding fails, so a caller never mistakes part of a dump
  // for a whole one.
  EXPECT_TRUE(cut.out.empty());
  auto flipped = bytes;
  // The first byte of a stream is its header record type, 0. Flipping this bit makes it 0x40, so
  // the failure is reported at offset 0.
  flipped[0] ^= 0x40;
  Write("flipped.txt", flipped);
  const auto bad = Tool({"dump", Path("flipped.txt")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("offset 0: not an MS-NRBF stream"), std::string::npos) << bad.err;
  const auto missing = Tool({"dump", Path("nothing.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot be opened (No such file or directory)"), std::string::npos)
      << missing.err;
}

TEST_F(LevelsToolTest, ValidateReportsOneLinePerProblem) {
  std::vector<std::string> args = {"validate"};
  for (int level = 1; level <= 20; ++level) {
    args.push_back(testing::SourcePath("data/Levels/Level" + std::to_string(level) + ".txt"));
  }
  const auto shipped = Tool(args);
  EXPECT_EQ(shipped.status, 0) << shipped.out << shipped.err;
  // A level without problems prints nothing, so a silent run over all twenty files means success.
  EXPECT_TRUE(shipped.out.empty());

  auto level = testing::SampleLevel();
  level.Moves = 0;
  level.MaxNumber = 12;
  Write("bad.txt", LevelCodec::Encode(level).Value());
  const auto bad = Tool({"validate", kLevel1, Path("bad.txt")});
  EXPECT_EQ(bad.status, 1);
  // The sound level adds no line, so both lines come from bad.txt, one for each value changed
  // above. Problems in a readable level go to the output, whereas files that cannot be read are
  // reported on the error stream.
  EXPECT_EQ(std::count(bad.out.begin(), bad.out.end(), '\n'), 2) << bad.out;
  EXPECT_NE(bad.out.find(Path("bad.txt") + ": Moves is 0"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find(Path("bad.txt") + ": its highest stone number is 12"), std::string::npos) << bad.out;
}

// Files that are not level files of any size: each is refused at once with its reason, on one line, and
// the files after it are still checked. A pipe with no writer would block a plain read forever.
TEST_F(LevelsToolTest, ValidateRefusesPipesDevicesAndHugeFilesAtOnce) {
  ASSERT_EQ(::mkfifo(Path("pipe.txt").c_str(), 0600), 0);
  WriteText("huge.txt", "");
  // The file must exist before it can be resized. 100 << 20 is 104857600 bytes, well above the 16
  // MB limit, and none of them has to be written by the test.
  std::filesystem::resize_file(Path("huge.txt"), std::uintmax_t(100) << 20);
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "/dev/zero: is a device, not a regular file"},
      {Path("pipe.txt"), Path("pipe.txt") + ": is a named pipe, not a regular file"},
      {Path("huge.txt"), Path("huge.txt") + ": is larger than 16 MB, too large to read"},
  };
  for (const auto& [file, says] : cases) {
    SCOPED_TRACE(file);
    for (const char* command : {"validate", "dump"}) {
      const auto run = Tool({command, file});
      EXPECT_EQ(run.status, 1);
      // The whole text is compared, so an extra line, or a second message from a later stage,
      // would fail as well.
      EXPECT_EQ(run.err, says + "\n");
      EXPECT_TRUE(run.out.empty());
    }
  }
  // The sound file comes last, so its silence counts only if checking goes on after the two
  // refusals; the status still stays 1.
  const auto mixed = Tool({"validate", "/dev/zero", Path("pipe.txt"), kLevel1});
  EXPECT_EQ(mixed.status, 1);
  EXPECT_EQ(std::count(mixed.err.begin(), mixed.err.end(), '\n'), 2) << mixed.err;
  EXPECT_TRUE(mixed.out.empty()) << "level 1 itself is fine: " << mixed.out;
}

TEST_F(LevelsToolTest, EncodeRefusesBadJson) {
  WriteText("bad.json", "{\"Level\": 1}");
  const auto run = Tool({"encode", Path("bad.json"), Path("out.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("missing member"), std::string::npos) << run.err;
  // The JSON is refused before the output is created, so a failed encode leaves no partial file.
  EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
}

}  // namespace
}  // namespace velvoria
