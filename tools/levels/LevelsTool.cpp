/*
 * Turns level files into JSON or level source, turns both back into level files, and checks level
 * files for problems. Run picks a command by its first argument and passes the whole argument list
 * on. Each command checks its argument count before it opens a file. LevelInfo is the form in the
 * middle: reading commands get one from DecodeFile, writing commands fill one from text and finish
 * in WriteLevel. The commands share no state, and failures travel back as exit statuses with a
 * message on the error stream.
 */
#include "LevelsTool.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <system_error>

#include "LevelJson.h"
#include "LevelSource.h"
#include "engine/assets/FileRead.h"
#include "game/model/LevelCodec.h"
#include "game/model/LevelValidation.h"

namespace velvoria {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

// The whole file, through the game's bounded read: only regular files, at most 16 MB, so a pipe, a
// device or a huge file is refused at once with its reason.
std::optional<std::string> ReadFile(const std::string& path, std::ostream& err) {
  // Filled in when the read fails, so its reason is read only in the branch below.
  engine::FileReadError error;
  const auto bytes = engine::ReadWholeFile(path, &error);
  if (!bytes) {
    err << path << ": " << error.reason << "\n";
    return std::nullopt;
  }
  // Built from the byte range rather than a C string, so zero bytes inside a level file are kept.
  return std::string(bytes->begin(), bytes->end());
}

// Whether the file at `path` already holds exactly `bytes`.
bool HoldsBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code code;
  // The error code overloads do not throw, so a missing target simply counts as different.
  // Comparing sizes first avoids reading a file that cannot match.
  if (!std::filesystem::is_regular_file(path, code) || std::filesystem::file_size(path, code) != bytes.size())
    return false;
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !in.bad() && held == bytes;
}

// Writes beside the target and renames over it, so readers never see half a file. A target that
// already holds the bytes is left alone: the builds of several build folders compile the same shipped
// levels, and an unchanged file is then never replaced under a reader (or another writer).
bool WriteFile(const std::string& path, const std::string& bytes, std::ostream& err) {
  const std::filesystem::path target(path);
  if (HoldsBytes(target, bytes)) return true;
  auto temporary = target;
  // The random suffix keeps two processes writing the same target from sharing a temporary file.
  // Staying in the target's folder keeps the rename within one file system, where it can replace
  // the target in one step.
  temporary += ".tmp" + std::to_string(std::random_device{}());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late failure such as a full disk shows in the stream state
    // tested next. Without it the rename could put a truncated file in place.
    out.close();
    if (!out) {
      err << path << ": cannot write\n";
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code code;
  std::filesystem::rename(temporary, target, code);
  if (code) {
    err << path << ": cannot write (" << code.message() << ")\n";
    // Reusing the code here loses nothing, as the rename's message is already printed.
    std::filesystem::remove(temporary, code);
    return false;
  }
  return true;
}

std::optional<LevelInfo> DecodeFile(const std::string& path, std::ostream& err) {
  const auto bytes = ReadFile(path, err);
  if (!bytes) return std::nullopt;
  // The view borrows the string's memory without copying, so the bytes must stay alive until
  // decoding is done.
  const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                           bytes->size());
  auto decoded = LevelCodec::Decode(view);
  if (!decoded) {
    err << path << ": " << decoded.Error().Describe() << "\n";
    return std::nullopt;
  }
  return std::move(decoded.Value());
}

bool WriteLevel(const LevelInfo& info, const std::string& path, std::ostream& err) {
  // Encoding finishes before the target is touched, so a record that cannot be encoded leaves an
  // existing file as it was.
  const auto encoded = LevelCodec::Encode(info);
  if (!encoded) {
    err << path << ": cannot encode: " << encoded.Error().Describe() << "\n";
    return false;
  }
  const auto& bytes = encoded.Value();
  return WriteFile(path, std::string(bytes.begin(), bytes.end()), err);
}

int BadArguments(std::ostream& err, const std::string& message) {
  err << "velvoria-levels: " << message << "\n" << LevelsTool::Usage();
  return kBadArguments;
}

int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool source = false;
  std::vector<std::string> files;
  // Index 0 holds the command name. Options may stand before or after the file, and a lone "-" is
  // taken as a file name because it is only one character long.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--source") {
      source = true;
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      return BadArguments(err, "dump: unknown option " + args[i]);
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 1) return BadArguments(err, "dump takes one level file");
  const auto info = DecodeFile(files[0], err);
  if (!info) return kFailed;
  if (!source) {
    out << LevelJson::ToText(*info);
    return kOk;
  }
  std::string text;
  std::string error;
  // The text is built completely before anything is printed, so a failure leaves the output stream
  // empty.
  if (!LevelSource::Write(*info, text, error)) {
    err << files[0] << ": " << error << "\n";
    return kFailed;
  }
  out << "# Level source written by velvoria-levels dump --source from " << files[0] << "\n" << text;
  return kOk;
}

int Encode(const std::vector<std::string>& args, std::ostream& err) {
  // The count includes the command name: encode, the JSON file and the output.
  if (args.size() != 3) return BadArguments(err, "encode takes a JSON file and an output file");
  const auto text = ReadFile(args[1], err);
  if (!text) return kFailed;
  LevelInfo info;
  std::string error;
  if (!LevelJson::FromText(*text, info, error)) {
    err << args[1] << ": " << error << "\n";
    return kFailed;
  }
  return WriteLevel(info, args[2], err) ? kOk : kFailed;
}

int Compile(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 3) return BadArguments(err, "compile takes a level source and an output file");
  const auto text = ReadFile(args[1], err);
  if (!text) return kFailed;
  LevelInfo info;
  std::string error;
  if (!LevelSource::Parse(*text, info, error)) {
    err << args[1] << ": " << error << "\n";
    return kFailed;
  }
  // A file named LevelN.txt is the game's resource for level N: the record must say N too.
  const auto name = std::filesystem::path(args[2]).filename().string();
  std::smatch match;
  // The whole name must match, so an output called test.txt skips this check. Numbers are compared
  // as text: Level12.txt needs level 12, and Level012.txt is refused for it because "012" differs
  // from "12".
  if (std::regex_match(name, match, std::regex("Level([0-9]+)\\.txt")) &&
      match[1].str() != std::to_string(info.Level)) {
    err << args[1] << ": the source is level " << info.Level << " but the output is " << name << "\n";
    return kFailed;
  }
  return WriteLevel(info, args[2], err) ? kOk : kFailed;
}

int Validate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2) return BadArguments(err, "validate takes one or more level files");
  // One bad file sets the status for the whole run, but the loop goes on so that the remaining
  // files are still reported.
  int status = kOk;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const auto info = DecodeFile(args[i], err);
    if (!info) {
      status = kFailed;
      continue;
    }
    // Problems go to the output stream as results, while files that cannot be read or decoded are
    // reported on the error stream.
    for (const auto& problem : LevelValidation::Problems(*info)) {
      out << args[i] << ": " << problem << "\n";
      status = kFailed;
    }
  }
  return status;
}

}  // namespace

// The daily command is listed here although Run does not handle it: main passes it to DailyCommand
// before Run is called.
const char* LevelsTool::Usage() {
  return "usage:\n"
         "  velvoria-levels dump FILE             print a level file as JSON\n"
         "  velvoria-levels dump --source FILE    print a level file as a level source\n"
         "  velvoria-levels encode JSON OUT       write the level file of a JSON dump\n"
         "  velvoria-levels compile SOURCE OUT    write the level file of a level source\n"
         "  velvoria-levels validate FILE...      check level files; one line per problem\n"
         "  velvoria-levels daily YYYY-MM-DD --out FILE [--plays N] [--candidates N] [--policy P]\n"
         "                     [--drawn] [--replay N] [--replay-seed S]\n"
         "                                        make and prove the day's level, write its file\n";
}

int LevelsTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return BadArguments(err, "no command given");
  const auto& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << Usage();
    return kOk;
  }
  if (command == "dump") return Dump(args, out, err);
  if (command == "encode") return Encode(args, err);
  if (command == "compile") return Compile(args, err);
  if (command == "validate") return Validate(args, out, err);
  return BadArguments(err, "unknown command \"" + command + "\"");
}

}  // namespace velvoria
