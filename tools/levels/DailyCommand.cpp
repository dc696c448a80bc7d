/*
 * Runs the command that makes one day's level, from the words of the command line to the level
 * file and a report. Run reads the options, picks one of two provers, hands it to
 * DailyMaker::Make, then validates, encodes and writes the level it gets back. It can afterwards
 * play the same level again with another seed and print how that compares with the day's band.
 * Progress and errors alike go to the error stream. The exit status is 2 for a wrong command line,
 * 1 for a failure in the work and 0 otherwise.
 */
#include "DailyCommand.h"

#include <charconv>
#include <chrono>
#include <cstdio>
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

// Prints the message and then the usage that fits the program: the whole tool's for
// velvoria-levels, the daily words alone for any other name.
int Bad(std::ostream& err, const std::string& program, const std::string& message) {
  err << program << ": " << message << "\n"
      << (program == "velvoria-levels" ? LevelsTool::Usage() : DailyCommand::Usage(program));
  return 2;
}

// Accepts whole numbers from 1 to `high` and nothing around them: "12x", "+5", "0" and a number
// too large for int all give nullopt.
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

std::string Fixed2(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

}  // namespace

// The command word depends on the program: "velvoria-levels daily ..." but "velvoria --make-daily
// ...". Run makes the same choice for its messages.
std::string DailyCommand::Usage(const std::string& program) {
  return program + (program == "velvoria-levels" ? " daily" : " --make-daily") +
         " YYYY-MM-DD --out FILE [--plays N] [--candidates N] [--policy P] [--drawn]\n"
         "  [--replay N] [--replay-seed S]\n"
         "  makes and proves the day's level and writes its file (--drawn: proof plays by the drawn game,\n"
         "  one process each; slow;\n"
         "  --replay: plays the made level N more times with the logic-only lookahead and seed S and "
         "reports\n"
         "  its wins and Star3 against the day's band)\n";
}

int DailyCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const std::string& program) {
  const std::string word = program == "velvoria-levels" ? "daily" : "--make-daily";
  // The lambda hides the function of the same name, so the call inside it has to be qualified; a
  // bare Bad there would name the lambda itself.
  const auto Bad = [&](const std::string& message) { return velvoria::Bad(err, program, message); };
  if (args.empty()) return Bad(word + " needs a date (YYYY-MM-DD)");
  const std::optional<DailyDate> date = DailyDate::Parse(args[0]);
  if (!date) return Bad("\"" + args[0] + "\" is not a date of the form YYYY-MM-DD");
  std::string outPath;
  DailyMakerOptions options;
  bot::PolicyKind policy = bot::PolicyKind::LOOKAHEAD;
  bool drawn = false;
  int replays = 0;  // logic-only plays of the made level with another seed, reported after it
  std::uint64_t replaySeed = 1;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    // The one option without a value, so it is handled before the check that a value follows.
    if (option == "--drawn") {
      drawn = true;
      continue;
    }
    // Applies to unknown options too: one at the very end is reported as needing a value. When an
    // option is repeated, the last value wins.
    if (i + 1 >= args.size()) return Bad(option + " needs a value");
    const std::string& value = args[++i];
    if (option == "--out") {
      outPath = value;
    } else if (option == "--plays" || option == "--candidates") {
      const auto count = Count(value, 1000);
      if (!count) return Bad(option + " takes a whole number from 1 to 1000, not " + value);
      (option == "--plays" ? options.plays : options.maxCandidates) = *count;
    } else if (option == "--replay") {
      const auto count = Count(value, 1000);
      if (!count) return Bad("--replay takes a whole number from 1 to 1000, not " + value);
      replays = *count;
    } else if (option == "--replay-seed") {
      const auto number = Count(value, 1'000'000'000);
      if (!number) return Bad("--replay-seed takes a whole number from 1 to 1000000000, not " + value);
      // Count's limit of 1000000000 fits in an int, and its lower limit of 1 makes the widening to
      // an unsigned seed harmless.
      replaySeed = std::uint64_t(*number);
    } else if (option == "--policy") {
      const auto kind = bot::PolicyFromName(value);
      if (!kind) return Bad("--policy is random, greedy or lookahead, not " + value);
      policy = *kind;
    } else {
      return Bad("unknown option " + option);
    }
  }
  // Checked before any level is made, so a forgotten --out costs no time on plays.
  if (outPath.empty()) return Bad(word + " needs --out FILE");

  bot::BotProver drawnProver(policy);
  bot::LogicProver logicProver(policy);
  // The two provers share only their base class, so one side of the choice is cast to it and the
  // other then converts by itself.
  DailyProver& prover = drawn ? static_cast<DailyProver&>(drawnProver) : logicProver;
  // A steady clock is not moved by changes to the system time. The span covers the making and its
  // proof plays, not the replays further down.
  const auto started = std::chrono::steady_clock::now();
  const DailyLevel level = DailyMaker::Make(*date, prover, options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Without --drawn this prover has played nothing, so the check matters for drawn plays. It
  // stands before the level is used, as do validation and encoding before the target file is
  // touched.
  if (!drawnProver.Problem().empty()) {
    err << program << ": the day's candidate could not be played: " << drawnProver.Problem() << "\n";
    return 1;
  }
  // Returns inside the loop, so the first problem alone is printed; an empty list lets the level
  // through.
  for (const std::string& problem : LevelValidation::Problems(level.info)) {
    err << program << ": the day's level has a problem: " << problem << "\n";
    return 1;
  }
  auto bytes = LevelCodec::Encode(level.info);
  if (!bytes) {
    err << program << ": cannot encode the day's level: " << bytes.Error().Describe() << "\n";
    return 1;
  }
  if (!WriteBytes(outPath, bytes.Value())) {
    err << program << ": cannot write " << outPath << "\n";
    return 1;
  }
  // The candidate index counts from 0 and is printed from 1. A level outside the band is still
  // written and still ends with status 0; the report says that it was the closest.
  err << date->Text() << ": " << EnumName(level.plan.hardness) << ", candidate " << level.candidate + 1
      << " of " << level.candidatesTried << ", won " << level.winPercent << " % of "
      << level.proof.plays.size() << " plays, Star3 " << level.star3Percent << " %"
      << (level.inBand ? "" : " (no candidate in band: the closest)") << ", made in " << Fixed2(seconds)
      << " s\n";
  // The file is already written here, so the replay changes neither it nor the exit status. It
  // uses the lookahead on the rules alone, whatever --policy and --drawn asked for.
  if (replays > 0) {
    // The made level played again with the seed asked for, as a player's fresh plays would be.
    bot::LogicProver again(bot::PolicyKind::LOOKAHEAD);
    // The percentages below multiply before dividing, because the division is in whole numbers: 13
    // wins of 30 give 1300 / 30 = 43, where 13 / 30 would give 0.
    const ProofResult replay = again.Prove(level.info, replays, replaySeed);
    err << date->Text() << ": played again (seed " << replaySeed << "): won "
        << DailyMaker::WinsUnder(level.info, replay) * 100 / replays << " % of " << replays
        << " plays, Star3 " << DailyMaker::Star3Under(level.info, replay) * 100 / replays << " %, band "
        << level.plan.winLowPercent << "-" << level.plan.winHighPercent << " % won, "
        << level.plan.star3LowPercent << "-" << level.plan.star3HighPercent << " % Star3\n";
  }
  (void)out;
  return 0;
}

}  // namespace velvoria
