/*
 * Turns a command line into batches of scripted plays and reports on them. Run sends record and
 * replay to their own handlers, which share one small option parser; play, soak and tune go
 * through ParseArgs, one job list and one PlayAll call, and part ways only once the results are
 * in. Level sources are compiled into a temporary folder before the levels are filtered, because
 * the filter looks for the files made there. Messages and progress go to the error stream and
 * results to the output stream.
 */
#include "BotTool.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <thread>

#include "LevelSource.h"
#include "Recording.h"
#include "Runner.h"
#include "Tune.h"
#include "engine/assets/FileRead.h"
#include "engine/store/SettingsStore.h"
#include "game/model/LevelCodec.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria::bot {

namespace fs = std::filesystem;

namespace {

// The whole text must be the number: "12x" fails because parsing stops before its end, and so do
// an empty text, a leading space and a value too big for the type. A number that is merely out of
// range still lands in `out`, so callers must go by the return value.
bool ReadNumber(std::string_view text, long long& out, long long low, long long high) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= low && out <= high;
}

// The options of play, soak and tune, with the defaults that hold when an option is absent.
// ParseArgs adjusts some of them per command after the last option is read.
struct Args {
  std::string command = "play";
  std::vector<int> levels;
  int runs = 10;
  std::uint64_t seed = 1;
  // Zero means "not given" and becomes the processor count in Run; the option itself starts at 1,
  // so a user cannot pass it.
  int jobs = 0;
  PolicyKind policy = PolicyKind::LOOKAHEAD;
  // Needed because an explicit lookahead looks the same as the default one, and soak may replace
  // only the default.
  bool policyGiven = false;
  bool boosters = false;
  int width = 12;
  std::string markdown, csv, title;
  std::string plays;      // every play as a JSON line
  std::string sources;    // level sources to play (compiled into a temporary folder)
  std::string levelFile;  // one level file to play instead of --levels
  long long maxFrames = 60 * 60 * 30;
  // Below the option's lowest value of 1, so it can only mean that no move was asked for.
  long long breakAtMove = -1;
  bool quiet = false;
};

// A file that does not open leaves `ok` false. An empty file gives true with an empty text, so a
// caller that needs content has to test both.
std::string ReadText(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ok = bool(in) || in.eof();
  return text.str();
}

// Compiles the sources of `levels` from `dir` into level files in `into`; false with `error` naming the
// first source that does not compile.
bool CompileSources(const fs::path& dir, const std::vector<int>& levels, const fs::path& into,
                    std::string& error) {
  for (int level : levels) {
    const fs::path source = dir / ("Level" + std::to_string(level) + ".level");
    // Skipping leaves no level file in `into`, and that gap is what Run's later filter finds and
    // reports.
    if (!fs::exists(source)) continue;  // left out of the plays, and said so
    bool ok = false;
    const std::string text = ReadText(source, ok);
    if (!ok || text.empty()) {
      error = "cannot read " + source.string();
      return false;
    }
    LevelInfo info;
    std::string why;
    if (!LevelSource::Parse(text, info, why)) {
      error = source.string() + ": " + why;
      return false;
    }
    // Encoding is a second check: a source can parse and still be refused here, and then the error
    // names the source with the codec's reason.
    auto bytes = LevelCodec::Encode(info);
    if (!bytes) {
      error = source.string() + ": " + bytes.Error().Describe();
      return false;
    }
    // The name has to match the "LevelN.txt" that Run looks for when it filters the levels.
    std::ofstream out(into / ("Level" + std::to_string(level) + ".txt"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.Value().data()), std::streamsize(bytes.Value().size()));
    if (!out) {
      error = "cannot write into " + into.string();
      return false;
    }
  }
  return true;
}

// A save-store folder holding the bot's booster stock, so `velvoria --profile DIR --play` replays a play
// that used boosters.
bool WriteBoosterProfile(const fs::path& dir) {
  // A folder that exists already is no error here, so a second soak stopping at the same level and
  // seed reuses its folder. False means that the folder could not be made.
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return false;
  engine::SettingsStore store(dir / "settings.sqlite3");
  for (BoosterType type : {BoosterType::POWER_HIT, BoosterType::REPLACE, BoosterType::DESTROY_ONE_TYPE,
                           BoosterType::MERGE_ONE_TYPE})
    store.SetInt(std::string(PlayerDataManager::BoosterKey(type)), kBoosterStock);
  return true;
}

// Reads the options from left to right, so a repeated one overrides the earlier. Rules between
// options wait until after the loop, because the options may come in any order. On failure it
// returns none with `error` filled for Run to print.
std::optional<Args> ParseArgs(const std::vector<std::string>& args, std::string& error) {
  Args a;
  std::size_t i = 0;
  // The command word is optional: with "--levels 1-3" first, nothing is consumed and the command
  // stays "play". Any other word falls through to the unknown option message.
  if (i < args.size() && (args[i] == "play" || args[i] == "soak" || args[i] == "tune")) a.command = args[i++];
  bool levelsGiven = false;
  for (; i < args.size(); ++i) {
    const std::string& opt = args[i];
    // Steps `i` onto the value, so the loop's own increment then lands on the next option. It
    // takes the next word whatever it looks like: "--title --quiet" makes the title "--quiet" and
    // does not silence the run.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = opt + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    long long n = 0;
    if (opt == "--levels") {
      auto v = value();
      if (!v) return std::nullopt;
      auto list = ParseLevelList(*v);
      if (!list) {
        error = "--levels takes numbers and ranges such as 1-150 or 3,5,7-9, not " + *v;
        return std::nullopt;
      }
      a.levels = *list;
      levelsGiven = true;
    } else if (opt == "--runs" || opt == "--jobs" || opt == "--width" || opt == "--seed" ||
               opt == "--max-frames" || opt == "--break-at-move") {
      auto v = value();
      if (!v) return std::nullopt;
      // Every limit but the seed's fits an int, so the casts below and the one of maxFrames in Run
      // lose nothing. The seed goes into 64 bits.
      const long long high = opt == "--seed" ? (1ll << 53) : opt == "--max-frames" ? 100000000 : 100000;
      // Only the seed may be 0. "--runs 0" and "--jobs 0" are refused here, which keeps zero jobs
      // free as the mark for the default.
      if (!ReadNumber(*v, n, opt == "--seed" ? 0 : 1, high)) {
        error = opt + " takes a whole number from " + (opt == "--seed" ? "0" : "1") + " to " +
                std::to_string(high) + ", not " + *v;
        return std::nullopt;
      }
      if (opt == "--runs") a.runs = int(n);
      if (opt == "--jobs") a.jobs = int(n);
      if (opt == "--width") a.width = int(n);
      if (opt == "--seed") a.seed = std::uint64_t(n);
      if (opt == "--max-frames") a.maxFrames = n;
      if (opt == "--break-at-move") a.breakAtMove = n;
    } else if (opt == "--policy") {
      auto v = value();
      if (!v) return std::nullopt;
      auto p = PolicyFromName(*v);
      if (!p) {
        error = "--policy is random, greedy or lookahead, not " + *v;
        return std::nullopt;
      }
      a.policy = *p;
      a.policyGiven = true;
    } else if (opt == "--boosters") {
      a.boosters = true;
    } else if (opt == "--quiet") {
      a.quiet = true;
    } else if (opt == "--markdown" || opt == "--csv" || opt == "--sources" || opt == "--title" ||
               opt == "--plays") {
      auto v = value();
      if (!v) return std::nullopt;
      (opt == "--markdown"  ? a.markdown
       : opt == "--csv"     ? a.csv
       : opt == "--plays"   ? a.plays
       : opt == "--sources" ? a.sources
                            : a.title) = *v;
    } else if (opt == "--level-file") {
      auto v = value();
      if (!v) return std::nullopt;
      a.levelFile = *v;
      levelsGiven = true;
    } else {
      error = "unknown option " + opt;
      return std::nullopt;
    }
  }
  // A level file brings its own number and is played from its own path, so a list of levels or a
  // source folder would contradict it. Soak and tune are refused with it as well.
  if (!a.levelFile.empty() && (!a.levels.empty() || !a.sources.empty() || a.command != "play")) {
    error = "--level-file plays one level file: not with --levels or --sources, and only with play";
    return std::nullopt;
  }
  if (!levelsGiven) {
    error = "--levels is needed (for example --levels 1-150)";
    return std::nullopt;
  }
  // Soak turns boosters on whether or not they were asked for, but picks the random policy only
  // when --policy was left out.
  if (a.command == "soak") {
    a.boosters = true;  // a soak plays with boosters
    if (!a.policyGiven) a.policy = PolicyKind::RANDOM;
  }
  // Tune overrides even an explicit --policy, since Run adds the greedy plays itself as a second
  // pass. The source folder must not stay empty here: Run compiles the levels from it and later
  // writes the thresholds back into it.
  if (a.command == "tune") {
    a.policy = PolicyKind::LOOKAHEAD;
    if (a.sources.empty()) a.sources = std::string(VELVORIA_DATA_DIR) + "/levels-src";
  }
  return a;
}

// Replaces a file that exists, and writes bytes as they are, without newline translation. It
// prints its own message on failure, so a caller needs only to set the exit status.
bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (out) return true;
  err << "velvoria-bot: cannot write " << path << "\n";
  return false;
}

// The options of record and replay: the file first, then `--name value` pairs of whole numbers (and
// --levels, --quiet).
struct FileArgs {
  std::string file;
  // Stays empty without --levels; RunRecord then takes levels 1 to 150.
  std::vector<int> levels;
  // Keyed by the option's name without its dashes, such as "booster-runs". It starts as a copy of
  // the defaults, so looking up a name from that table with at() does not throw.
  std::map<std::string, long long> numbers;
  bool quiet = false;
};

// `defaults` is also the list of accepted options: a name that is not a key in it is unknown to
// the command. That is why record has a "levels" entry whose 0 is not read, and why replay, which
// has none, refuses --levels. The command word must be present as args[0], because the messages
// use it.
std::optional<FileArgs> ParseFileArgs(const std::vector<std::string>& args,
                                      const std::map<std::string, long long>& defaults, std::string& error) {
  FileArgs a;
  a.numbers = defaults;
  // A word starting with dashes is not taken as the file, so "record --runs 4" complains about the
  // missing file instead of writing one called "--runs".
  if (args.size() < 2 || args[1].rfind("--", 0) == 0) {
    error = args[0] + " needs the recording's file first";
    return std::nullopt;
  }
  a.file = args[1];
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& opt = args[i];
    if (opt == "--quiet") {
      a.quiet = true;
      continue;
    }
    // A word without dashes gives an empty key, which no defaults hold, so it ends in the unknown
    // option message just below.
    const std::string key = opt.rfind("--", 0) == 0 ? opt.substr(2) : std::string();
    const bool isLevels = key == "levels";
    if (!defaults.count(key)) {
      error = "unknown option " + opt + " for " + args[0];
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = opt + " needs a value";
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (isLevels) {
      auto list = ParseLevelList(v);
      if (!list) {
        error = "--levels takes numbers and ranges such as 1-150 or 3,5,7-9, not " + v;
        return std::nullopt;
      }
      a.levels = *list;
      continue;
    }
    // At least one job is needed, while the other numbers may be 0, as with "--strict-rules 0",
    // which is also its default.
    const long long high = opt == "--seed" ? (1ll << 53) : 100000;
    const long long low = opt == "--jobs" ? 1 : 0;
    long long n = 0;
    if (!ReadNumber(v, n, low, high)) {
      error = opt + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
              ", not " + v;
      return std::nullopt;
    }
    a.numbers[key] = n;
  }
  return a;
}

// velvoria-bot record FILE: plays the plan, each play in a process of its own, and writes the recording.
int RunRecord(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  // hardware_concurrency may return 0 when the count is unknown; the maximum with 1 keeps at least
  // one job.
  const auto a = ParseFileArgs(args,
                               {{"levels", 0},
                                {"runs", 4},
                                {"booster-runs", 2},
                                {"lookahead-runs", 1},
                                {"seed", 1},
                                {"jobs", std::max(1u, std::thread::hardware_concurrency())}},
                               error);
  if (!a) {
    err << "velvoria-bot: " << error << "\n";
    return 2;
  }
  std::vector<int> levels;
  for (int level : a->levels.empty() ? *ParseLevelList("1-150") : a->levels) {
    if (fs::exists(fs::path(VELVORIA_DATA_DIR) / "Levels" / ("Level" + std::to_string(level) + ".txt")))
      levels.push_back(level);
    else
      err << "velvoria-bot: level " << level << " has no level file; left out\n";
  }
  const auto& n = a->numbers;
  std::vector<RecordedPlay> plays;
  std::map<std::string, int> counts;
  // The parts run one after another, and each part's PlayAll returns before the next begins.
  // Policy, boosters, levels, runs and first seed can differ from part to part, so options and
  // jobs are built anew for each.
  for (const RecordPart& part : RecordPlan(levels, int(n.at("runs")), int(n.at("booster-runs")),
                                           int(n.at("lookahead-runs")), std::uint64_t(n.at("seed")))) {
    RunOptions options;
    options.policy.kind = part.policy;
    options.policy.boosters = part.boosters;
    // The end dump is what replay later compares against, so each recorded play has to carry one.
    options.dump = true;
    const std::string name = std::string(PolicyName(part.policy)) + (part.boosters ? " with boosters" : "");
    long done = 0;
    const std::vector<Job> jobs = MakeJobs(part.levels, part.runs, part.seed);
    // Reports every 50th play of the part: 120 jobs give lines at 50 and 100. With --quiet the
    // counter does not move either, as only this message reads it.
    for (const PlayResult& r : PlayAll(jobs, options, int(n.at("jobs")), [&](const PlayResult&) {
           if (!a->quiet && ++done % 50 == 0)
             err << "velvoria-bot: record: " << name << ": " << done << " of " << jobs.size() << "\n";
         })) {
      // One failed play ends the command before WriteRecording is reached, so a partial recording
      // is not written.
      if (!r.error.empty()) {
        err << "velvoria-bot: level " << r.level << ", seed " << r.seed << ": " << r.error << "\n";
        return 1;
      }
      // Whether boosters were used comes from the play's own result, while the name counted below
      // goes by the part.
      plays.push_back({r.level, r.seed, PolicyName(part.policy), r.boosters, r.moves, r.dump});
      ++counts[name];
    }
  }
  if (!WriteRecording(a->file, plays, error)) {
    err << "velvoria-bot: " << error << "\n";
    return 1;
  }
  out << "record: " << plays.size() << " plays of " << levels.size() << " levels into " << a->file << " (";
  for (auto it = counts.begin(); it != counts.end(); ++it)
    out << (it == counts.begin() ? "" : ", ") << it->second << " " << it->first;
  out << ")\n";
  return 0;
}

// velvoria-bot replay FILE: plays the recorded moves again in this process and compares the end dumps.
int RunReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Each play gets two separate verdicts: whether its end dump matches the recorded one, and
  // whether the logic-only rules agreed along the way. They are counted apart because only the
  // first fails the command by default.
  std::string error;
  const auto a = ParseFileArgs(args, {{"sample", 0}, {"seed", 1}, {"strict-rules", 0}}, error);
  if (!a) {
    err << "velvoria-bot: " << error << "\n";
    return 2;
  }
  const auto plays = ReadRecording(a->file, error);
  if (!plays) {
    err << "velvoria-bot: " << error << "\n";
    return 1;
  }
  // Started after the recording is read, so the printed time covers choosing the sample and
  // replaying it, not loading the file.
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::size_t> sample =
      SampleOf(*plays, std::size_t(a->numbers.at("sample")), std::uint64_t(a->numbers.at("seed")));
  // Only the number of keys is used, as the count of different levels in the sample.
  std::map<int, int> levels;
  int differing = 0;
  long rulesChecked = 0;
  int rulesDiffering = 0;
  for (std::size_t i : sample) {
    const RecordedPlay& play = (*plays)[i];
    ++levels[play.level];
    const ReplayResult r = ReplayPlay(play);
    rulesChecked += r.rulesChecked;
    // Comes before the early `continue`, so a play whose dump matches still reports a difference
    // in the rules.
    if (!r.rulesDifference.empty()) {
      ++rulesDiffering;
      out << "replay: play " << i + 1 << " (level " << play.level << ", seed " << play.seed
          << "): the logic-only rules differ at " << r.rulesDifference << "\n";
    }
    if (r.error.empty() && r.difference.empty()) continue;
    ++differing;
    // Plays are numbered from 1 in the messages: index 0 of the recording is "play 1". An error is
    // shown in place of a difference when there is one.
    out << "replay: play " << i + 1 << " (level " << play.level << ", seed " << play.seed << ", "
        << play.policy << (play.boosters ? " with boosters" : "")
        << "): " << (r.error.empty() ? r.difference : r.error) << "\n";
    if (!a->quiet) out << "  moves: " << play.moves << "\n";
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  out << "replay: " << sample.size() << " of " << plays->size() << " plays (" << levels.size() << " levels), "
      << (differing ? std::to_string(differing) + " differ" : std::string("every dump byte-identical"))
      << "; the logic-only rules reached the drawn board after " << rulesChecked << " moves"
      << (rulesDiffering ? ", and differ in " + std::to_string(rulesDiffering) + " plays"
                         : std::string(" of them"))
      << ", " << std::fixed << std::setprecision(1) << seconds << " s\n";
  // The condition groups as a whole before the `?`. Three plays with differing rules and no
  // differing dump give 0 by default and 1 with "--strict-rules 1"; a differing dump gives 1
  // either way.
  return differing || (rulesDiffering && a->numbers.at("strict-rules") != 0) ? 1 : 0;
}

}  // namespace

// Splits at commas and reads each part as a number or a range: "5,3,3-4" gives 3, 4, 5. An empty
// text gives none, and so does an empty part as in "1,,2"; a single comma at the end is accepted,
// because no further part follows it.
std::optional<std::vector<int>> ParseLevelList(const std::string& text) {
  std::vector<int> levels;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    // Only the first dash splits the part. "-5" then fails on its empty left half, and "1-2-3" on
    // "2-3", which is not a whole number.
    const auto dash = part.find('-');
    long long first = 0, last = 0;
    if (dash == std::string::npos) {
      if (!ReadNumber(part, first, 1, 9999)) return std::nullopt;
      last = first;
    } else if (!ReadNumber(std::string_view(part).substr(0, dash), first, 1, 9999) ||
               !ReadNumber(std::string_view(part).substr(dash + 1), last, 1, 9999) || last < first) {
      return std::nullopt;
    }
    for (long long l = first; l <= last; ++l) levels.push_back(int(l));
  }
  if (levels.empty()) return std::nullopt;
  // Sorting has to come first, since unique drops only equal neighbours. Without this, overlapping
  // ranges would list a level twice and play it twice as often.
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

// The text is fixed and not built from the parsers, so a change to an option or a default has to
// be made here too.
std::string Usage() {
  return "velvoria-bot [play] --levels LIST|--level-file FILE [--policy random|greedy|lookahead|deep] "
         "[--runs N] [--seed S]\n"
         "             [--jobs N] [--boosters] [--width K] [--sources DIR] [--markdown FILE]\n"
         "             [--csv FILE] [--plays FILE] [--title TEXT] [--quiet]\n"
         "velvoria-bot soak --levels LIST --runs N [--seed S] [--jobs N] [--policy P] [--break-at-move M]\n"
         "velvoria-bot tune --levels LIST --runs N [--sources DIR] [--jobs N] [--seed S]\n"
         "velvoria-bot record FILE [--levels LIST] [--runs R] [--booster-runs B] [--lookahead-runs L]\n"
         "             [--seed S] [--jobs N]\n"
         "velvoria-bot replay FILE [--sample N] [--seed S] [--strict-rules 1] [--quiet]\n"
         "  LIST: 1-150, 3,5,7-9. --jobs: plays at once (default: every processor).\n"
         "  --level-file: plays one level file (a day's level, a draft) as it plays the shipped ones.\n"
         "  play: plays each level N times and prints, per level, the win rate, score percentiles, moves\n"
         "        left, stars reached and time per play; --plays writes every play (seed, moves) as JSON.\n"
         "  soak: plays with boosters, checks the board's invariants after every move and stops at the\n"
         "        first violation with the command that replays it (--break-at-move: a made-up\n"
         "        violation at move M, to see the report).\n"
         "  tune: plays the sources with the lookahead policy (and the greedy one, whose scores cap Star1)\n"
         "        and writes Star1-3 into them.\n"
         "  record: plays each level (default 1-150) R times at random, B times at random with boosters\n"
         "        and L times with the lookahead (even levels with boosters), and writes each play's\n"
         "        level, seed, moves and end --dump-json as a JSON line (gzip when FILE ends in .gz).\n"
         "  replay: plays the recorded moves again in this process (a sample of N, every level in turn,\n"
         "        chosen by S) and compares each end dump byte for byte, naming the first difference;\n"
         "        after every drag it also plays the drag with the logic-only rules on the board before\n"
         "        and reports where they reach another board (--strict-rules 1: that fails too).\n";
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help is recognised only as the sole argument; "play --help" reaches ParseArgs and is refused
  // as an unknown option.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << Usage();
    return 0;
  }
  // These two must be picked out before ParseArgs, which knows neither their command words nor
  // their file argument.
  if (!args.empty() && args[0] == "record") return RunRecord(args, out, err);
  if (!args.empty() && args[0] == "replay") return RunReplay(args, out, err);
  std::string error;
  const std::optional<Args> parsed = ParseArgs(args, error);
  if (!parsed) {
    err << "velvoria-bot: " << error << "\n";
    return 2;
  }
  const Args& a = *parsed;
  RunOptions options;
  options.policy.kind = a.policy;
  options.policy.boosters = a.boosters;
  options.policy.width = a.width;
  options.soak = a.command == "soak";
  options.maxFrames = int(a.maxFrames);
  options.failAtMove = int(a.breakAtMove);
  const int jobs = a.jobs ? a.jobs : int(std::max(1u, std::thread::hardware_concurrency()));

  // Sources are compiled into a folder of level files of their own first.
  fs::path compiled;
  if (!a.sources.empty()) {
    // mkdtemp writes the folder's final name over the X's, so this must be a writable array. The
    // returned pointer points into it and dies with this block, hence the copy into `compiled`.
    char pattern[] = "/tmp/velvoria-bot-levels-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
      err << "velvoria-bot: cannot make a temporary folder\n";
      return 1;
    }
    compiled = dir;
    // The folder is removed by hand here because the Cleanup object does not exist yet.
    if (!CompileSources(a.sources, a.levels, compiled, error)) {
      err << "velvoria-bot: " << error << "\n";
      fs::remove_all(compiled);
      return 1;
    }
    options.levelsDir = compiled.string();
  }
  // Removes the compiled levels on every return below, including early failures. It has to live
  // past the last PlayAll, as the plays read their levels from that folder. The error code
  // overload keeps a failed removal from throwing out of the destructor, and an empty path means
  // that nothing was compiled.
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ec;
      if (!dir.empty()) fs::remove_all(dir, ec);
    }
  } cleanup{compiled};

  // One level file: its own level number names the plays.
  std::vector<int> levels;
  // The file is decoded here to learn its level number and to refuse a damaged one before any play
  // starts; the plays themselves are given just the path.
  if (!a.levelFile.empty()) {
    engine::FileReadError readError;
    const auto bytes = engine::ReadWholeFile(a.levelFile, &readError);
    if (!bytes) {
      err << "velvoria-bot: the level file " << a.levelFile << " " << readError.reason << "\n";
      return 1;
    }
    const auto decoded = LevelCodec::Decode(*bytes);
    if (!decoded) {
      err << "velvoria-bot: the level file " << a.levelFile << " is damaged (" << decoded.Error().Describe()
          << ")\n";
      return 1;
    }
    options.levelFile = a.levelFile;
    levels.push_back(decoded.Value().Level);
  }
  // Levels without a file (a level still to be written) are left out, and said so.
  const fs::path levelsDir = compiled.empty() ? fs::path(VELVORIA_DATA_DIR) / "Levels" : compiled;
  for (int level : a.levelFile.empty() ? a.levels : std::vector<int>{}) {
    if (fs::exists(levelsDir / ("Level" + std::to_string(level) + ".txt")))
      levels.push_back(level);
    else
      err << "velvoria-bot: level " << level << " has no level file; left out\n";
  }
  // Kept for the whole run, because tune plays the same jobs a second time with another policy.
  const std::vector<Job> jobList = MakeJobs(levels, a.runs, a.seed);
  long done = 0;
  // A soak reports every 100th play and any violation, the other commands every play. The count
  // keeps rising through tune's second pass, but only soak prints it, and soak makes one pass.
  const auto progress = [&](const PlayResult& r) {
    ++done;
    if (a.quiet) return;
    if (options.soak) {
      if (done % 100 == 0 || !r.violation.empty())
        err << "velvoria-bot: soak: " << done << " of " << jobList.size() << " plays\n";
    } else {
      err << "velvoria-bot: level " << r.level << " run " << r.run << ": " << (r.won ? "won" : "lost")
          << ", score " << r.score << ", " << r.movesLeft << " moves left\n";
    }
  };
  const std::vector<PlayResult> results = PlayAll(jobList, options, jobs, progress);

  // Written before the results are checked for errors, so a run with a failed play still leaves
  // its lines to look at.
  if (!a.plays.empty()) {
    std::string lines;
    for (const PlayResult& r : results) lines += ResultJson(r) + "\n";
    if (!WriteFile(a.plays, lines, err)) return 1;
  }
  // An error that comes with a violation passes through, so that the soak branch can report it
  // with its replay command.
  for (const PlayResult& r : results) {
    if (!r.error.empty() && r.violation.empty()) {
      err << "velvoria-bot: level " << r.level << ": " << r.error << "\n";
      return 1;
    }
  }

  if (options.soak) {
    // Reports the first violation in the order of the results and returns; later ones are not
    // printed.
    for (const PlayResult& r : results) {
      if (r.violation.empty()) continue;
      // This folder is left in place on purpose: the printed command loads its booster stock from
      // it. Level and seed in the name keep the folders of different plays apart.
      const fs::path profile = fs::temp_directory_path() /
                               ("velvoria-soak-" + std::to_string(r.level) + "-" + std::to_string(r.seed));
      // Without a profile the command still prints, with DIR in the folder's place and a line
      // telling the user what to put there.
      const bool profiled = WriteBoosterProfile(profile);
      out << "soak: violation on level " << r.level << ", seed " << r.seed << ", " << r.violation << "\n";
      out << "  moves: " << r.moves << "\n";
      out << "  replay: velvoria --headless --profile " << (profiled ? profile.string() : "DIR")
          << " --level " << r.level << " --seed " << r.seed << " --play \"" << r.moves << "\" --dump-json\n";
      if (!profiled)
        out << "  (DIR: a new save-store folder holding " << kBoosterStock << " of each booster)\n";
      return 1;
    }
    long moves = 0;
    for (const PlayResult& r : results) moves += r.movesPlayed;
    out << "soak: " << results.size() << " plays of " << levels.size() << " levels, " << moves
        << " moves, no violation\n";
    return 0;
  }

  const std::vector<LevelSummary> summary = Summarise(results);
  if (a.command == "tune") {
    // Both maps group the plays by level, since thresholds are set one level at a time from the
    // lookahead plays and the greedy ones together.
    std::map<int, std::vector<PlayResult>> byLevel, casualByLevel;
    for (const PlayResult& r : results) byLevel[r.level].push_back(r);
    // The same plays by a casual player (greedy), which the first star must not stand above.
    RunOptions casualOptions = options;
    // Only the policy changes. Levels, seeds, width and boosters stay the same, so the two sets of
    // scores can be compared.
    casualOptions.policy.kind = PolicyKind::GREEDY;
    for (const PlayResult& r : PlayAll(jobList, casualOptions, jobs, progress))
      casualByLevel[r.level].push_back(r);
    int failures = 0;
    for (const auto& [level, plays] : byLevel) {
      const fs::path source = fs::path(a.sources) / ("Level" + std::to_string(level) + ".level");
      // No thresholds means that the source stays untouched. The failure is counted and the loop
      // goes on, so one hard level does not keep the others from being tuned, but the exit status
      // becomes 1.
      const std::optional<Thresholds> t = ThresholdsFrom(plays, casualByLevel[level]);
      if (!t) {
        err << "velvoria-bot: level " << level << " was never won; its thresholds stay\n";
        ++failures;
        continue;
      }
      bool ok = false;
      std::string text = ReadText(source, ok);
      // The order matters: the file is overwritten only after it was read and its text took the
      // new thresholds. It is the source itself that changes, not the compiled copy in the
      // temporary folder.
      if (!ok || !WriteThresholds(text, *t) || !WriteFile(source.string(), text, err)) {
        err << "velvoria-bot: cannot set the thresholds of " << source.string() << "\n";
        ++failures;
        continue;
      }
      out << "level " << level << ": Star1 " << t->star1 << ", Star2 " << t->star2 << ", Star3 " << t->star3
          << "\n";
    }
    return failures ? 1 : 0;
  }

  // Without --title the heading states how the numbers came about, for example "Policy lookahead,
  // 10 runs per level, seed 1", so a saved table can be played again.
  const std::string title = a.title.empty() ? std::string("Policy ") + PolicyName(a.policy) + ", " +
                                                  std::to_string(a.runs) + " runs per level, seed " +
                                                  std::to_string(a.seed) + (a.boosters ? ", boosters" : "")
                                            : a.title;
  const std::string table = MarkdownTable(summary, title);
  // Printed before the files are written, so the result of a long run is not lost when a path
  // turns out to be unwritable.
  out << table;
  if (!a.markdown.empty() && !WriteFile(a.markdown, table, err)) return 1;
  if (!a.csv.empty() && !WriteFile(a.csv, CsvTable(summary), err)) return 1;
  return 0;
}

}  // namespace velvoria::bot
