#include "DailyCommand.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

#include "BotProver.h"
#include "LevelsTool.h"
#include "game/daily/DailyMaker.h"
#include "game/model/LevelCodec.h"
#include "game/model/LevelValidation.h"

namespace velvoria {

namespace {

int Bad(std::ostream& err, const std::string& message) {
  err << "velvoria-levels: " << message << "\n" << LevelsTool::Usage();
  return 2;
}

std::optional<int> Count(const std::string& text, int high) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || value < 1 || value > high) return std::nullopt;
  return value;
}

// Writes beside the target and renames over it, so a failure leaves any old file whole.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

}  // namespace

int DailyCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Bad(err, "daily needs a date (YYYY-MM-DD)");
  const std::optional<DailyDate> date = DailyDate::Parse(args[0]);
  if (!date) return Bad(err, "\"" + args[0] + "\" is not a date of the form YYYY-MM-DD");
  std::string outPath;
  DailyMakerOptions options;
  bot::PolicyKind policy = bot::PolicyKind::LOOKAHEAD;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) return Bad(err, option + " needs a value");
    const std::string& value = args[++i];
    if (option == "--out") {
      outPath = value;
    } else if (option == "--plays" || option == "--candidates") {
      const auto count = Count(value, 1000);
      if (!count) return Bad(err, option + " takes a whole number from 1 to 1000, not " + value);
      (option == "--plays" ? options.plays : options.maxCandidates) = *count;
    } else if (option == "--policy") {
      const auto kind = bot::PolicyFromName(value);
      if (!kind) return Bad(err, "--policy is random, greedy or lookahead, not " + value);
      policy = *kind;
    } else {
      return Bad(err, "unknown option " + option);
    }
  }
  if (outPath.empty()) return Bad(err, "daily needs --out FILE");

  bot::BotProver prover(policy);
  const DailyLevel level = DailyMaker::Make(*date, prover, options);
  if (!prover.Problem().empty()) {
    err << "velvoria-levels: the day's candidate could not be played: " << prover.Problem() << "\n";
    return 1;
  }
  for (const std::string& problem : LevelValidation::Problems(level.info)) {
    err << "velvoria-levels: the day's level has a problem: " << problem << "\n";
    return 1;
  }
  auto bytes = LevelCodec::Encode(level.info);
  if (!bytes) {
    err << "velvoria-levels: cannot encode the day's level: " << bytes.Error().Describe() << "\n";
    return 1;
  }
  if (!WriteBytes(outPath, bytes.Value())) {
    err << "velvoria-levels: cannot write " << outPath << "\n";
    return 1;
  }
  err << date->Text() << ": " << EnumName(level.plan.hardness) << ", candidate " << level.candidate + 1
      << " of " << level.candidatesTried << ", won " << level.winPercent << " % of "
      << level.proof.plays.size() << " plays, Star3 " << level.star3Percent << " %"
      << (level.inBand ? "" : " (no candidate in band: the closest)") << "\n";
  (void)out;
  return 0;
}

}  // namespace velvoria
