/*
 * Turns a list of jobs into played games and statistics. PlayAll forks a child for each job. The
 * child runs PlayOne, which drives a whole game through callbacks that ask the policy for moves,
 * then writes its result as one JSON line to a temporary file. The parent waits for a child to
 * end, reads its file back and stores the result under the job's index. Summarise then folds the
 * results into one row per level, which MarkdownTable and CsvTable print.
 */
#include "Runner.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Recording.h"
#include "Soak.h"
#include "engine/runtime/Engine.h"
#include "game/board/GameBoard.h"

namespace velvoria::bot {

namespace fs = std::filesystem;

namespace {
constexpr int kLingerFrames = 5 * 60;  // five seconds after a level's end
}

// The same three inputs give the same seed on each call, because the arithmetic is unsigned and
// wraps. The final mask keeps 40 bits and the + 1 shifts the range to 1 up to 2^40, so a seed is
// never 0.
std::uint64_t PlaySeed(std::uint64_t baseSeed, int level, int run) {
  // SplitMix64 over the three, so neighbouring runs get unrelated seeds; kept below 2^53 so that JSON
  // and the command line carry them exactly.
  std::uint64_t z = baseSeed * 0x9E3779B97F4A7C15ull + std::uint64_t(level) * 1000003ull + std::uint64_t(run);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return (z & ((1ull << 40) - 1)) + 1;
}

// Jobs are grouped by level in the order given: levels {3, 5} with 2 runs give (3,0), (3,1),
// (5,0), (5,1). PlayAll keeps this order in its results. A run count of 0 or less gives no jobs.
std::vector<Job> MakeJobs(const std::vector<int>& levels, int runs, std::uint64_t baseSeed) {
  std::vector<Job> jobs;
  for (int level : levels)
    for (int run = 0; run < runs; ++run) jobs.push_back({level, run, PlaySeed(baseSeed, level, run)});
  return jobs;
}

PlayResult PlayOne(const Job& job, const RunOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  PlayResult result;
  result.level = job.level;
  result.run = job.run;
  result.seed = job.seed;
  result.boosters = options.policy.boosters;

  // The policy gets the job's own seed, whatever seed the shared options carry; otherwise every
  // run would draw from the same random stream.
  PolicyOptions policyOptions = options.policy;
  policyOptions.seed = job.seed;
  Policy policy(policyOptions);
  // The policy, the watch and the move list are declared before the game, so they are destroyed
  // after it. The game's callbacks hold references to them.
  SoakWatch watch;
  watch.failAtMove = options.failAtMove;
  std::vector<ScriptedMove> played;
  int movesAtWin = 0;
  int scoreAtWin = 0;
  int unchanged = 0;  // decisions in a row that changed nothing (refused drags)
  int lastMoves = -1, lastScore = -1;

  PlaySetup setup;
  setup.level = job.level;
  // A single level file wins over a directory, and with neither set the setup's own default stays.
  // For a directory, job level 12 reads Level12.txt.
  if (!options.levelFile.empty())
    setup.levelFile = options.levelFile;
  else if (!options.levelsDir.empty())
    setup.levelFile = (fs::path(options.levelsDir) / ("Level" + std::to_string(job.level) + ".txt")).string();
  setup.seed = job.seed;
  setup.boosters = options.policy.boosters;
  setup.maxFrames = options.maxFrames;
  // The move callback needs the game's engine, but it is built before the game exists. It
  // therefore captures this pointer by reference, and the pointer must be set before Start and
  // Run.
  BotGame* gamePtr = nullptr;
  BotGame game(setup, [&](GameBoard& board) -> std::optional<ScriptedMove> {
    if (options.soak) {
      if (board.State() != GameState::IDLE) return std::nullopt;  // checked once the level has ended
      // The move number is the count of moves chosen so far, so a violation found here belongs to
      // the last one. No further move is handed out once there is a violation.
      watch.AtRest(board, gamePtr->GetEngine().GetWorld(), int(played.size()));
      if (watch.Violation()) return std::nullopt;
    }
    // The first call differs from the -1 start values unless the board reports those, so counting
    // begins with the second look. After a decision that saw a change, 30 more with the same moves
    // and score still get a move; the 31st gets none, which keeps a stuck play from going on until
    // the frame limit.
    if (board.Moves() == lastMoves && board.Score() == lastScore) {
      if (++unchanged > 30) return std::nullopt;  // nothing the bot tries is taken
    } else {
      unchanged = 0;
    }
    lastMoves = board.Moves();
    lastScore = board.Score();
    std::optional<ScriptedMove> move = policy.Choose(board);
    // This records what the policy chose, before the board has answered, so drags that the board
    // refuses are in the list and in movesPlayed too.
    if (move) played.push_back(*move);
    return move;
  });
  gamePtr = &game;
  game.onStateChanged = [&](GameState from, GameState to) {
    GameBoard* board = game.Board();
    // Moves and score are taken at the moment of the win, because the finale that follows can
    // still change them. They reach the result only if the play also counts as won below.
    if (to == GameState::LEVEL_COMPLETE && board) {
      movesAtWin = board->Moves();
      scoreAtWin = board->Score();
    }
    if (options.soak) watch.OnStateChanged(from, to);
  };
  std::string error;
  // On a failed start the result holds the job's numbers, the booster flag and the error; the
  // other fields keep their defaults.
  if (!game.Start(error)) {
    result.error = error.empty() ? "the level could not be started" : error;
    return result;
  }
  const bool finished = game.Run();
  GameBoard* board = game.Board();
  result.frames = game.Frames();
  result.copies = policy.CopiesPlayed();
  result.movesPlayed = int(played.size());
  result.moves = MovesText(played);
  if (board) {
    result.score = board->Score();
    // The state alone is not enough: the board must also have settled, so a win whose finale was
    // cut off by the frame limit is reported as neither won nor ended. The stars come from the
    // final score, not from the score at the win.
    result.won = board->State() == GameState::LEVEL_COMPLETE && board->IsSettled();
    result.ended = result.won || (board->State() == GameState::LEVEL_FAILED && board->IsSettled());
    result.movesLeft = result.won ? movesAtWin : 0;
    result.winScore = result.won ? scoreAtWin : 0;
    result.missionLeft = MissionLeft(*board);
    result.stars = result.won ? board->StarsOf(result.score) : 0;
  }
  // The dump and the frame count are taken before the extra frames of a soak, so they describe the
  // play itself and not the lingering.
  if (options.dump && board) result.dump = BoardDump(game.GetEngine());
  if (options.soak && board && finished && !watch.Violation()) {
    // What the level's end set flying (a substrate's flight to the mission, points) lands first.
    game.Linger(kLingerFrames);
    watch.AtLevelEnd(*board, game.GetEngine().GetWorld());
  }
  // The order sets which cause is named: a broken invariant first, then the frame limit, then a
  // play that finished with its level undecided. Without soak the field stays empty, which PlayAll
  // relies on.
  if (options.soak) {
    if (watch.Violation())
      result.violation = *watch.Violation();
    else if (!finished)
      result.violation = "the level did not end within " + std::to_string(options.maxFrames) + " frames";
    else if (!result.ended)
      result.violation = "the play stopped before the level ended (no move the board would take)";
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

std::string ResultJson(const PlayResult& r) {
  nlohmann::json j = {{"level", r.level},
                      {"run", r.run},
                      {"seed", r.seed},
                      {"error", r.error},
                      {"ended", r.ended},
                      {"won", r.won},
                      {"score", r.score},
                      {"movesLeft", r.movesLeft},
                      {"winScore", r.winScore},
                      {"missionLeft", r.missionLeft},
                      {"stars", r.stars},
                      {"movesPlayed", r.movesPlayed},
                      {"seconds", r.seconds},
                      {"frames", r.frames},
                      {"copies", r.copies},
                      {"moves", r.moves},
                      {"violation", r.violation},
                      {"boosters", r.boosters},
                      {"dump", r.dump}};
  // dump() without an indent gives a single line, and line breaks inside strings are escaped.
  // PlayAll reads back just one line, so an indented form would break the hand-over.
  return j.dump();
}

std::optional<PlayResult> ResultFromJson(const std::string& text) {
  // With exceptions turned off, malformed text gives a discarded value that is not an object. The
  // empty line of a missing result file therefore ends here as nullopt too.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  PlayResult r;
  try {
    // at() throws when a key is missing and the conversion throws on a wrong type; the catch turns
    // both into nullopt. Only boosters and dump may be absent. A new field has to be added here
    // and in ResultJson.
    r.level = j.at("level");
    r.run = j.at("run");
    r.seed = j.at("seed");
    r.error = j.at("error");
    r.ended = j.at("ended");
    r.won = j.at("won");
    r.score = j.at("score");
    r.movesLeft = j.at("movesLeft");
    r.winScore = j.at("winScore");
    r.missionLeft = j.at("missionLeft");
    r.stars = j.at("stars");
    r.movesPlayed = j.at("movesPlayed");
    r.seconds = j.at("seconds");
    r.frames = j.at("frames");
    r.copies = j.at("copies");
    r.moves = j.at("moves");
    r.violation = j.at("violation");
    r.boosters = j.value("boosters", false);
    r.dump = j.value("dump", std::string());
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return r;
}

std::vector<PlayResult> PlayAll(const std::vector<Job>& jobs, const RunOptions& options, int parallel,
                                const std::function<void(const PlayResult&)>& onResult) {
  char pattern[] = "/tmp/velvoria-bot-XXXXXX";
  // mkdtemp fills in the name inside pattern and returns a pointer to it, so pattern must live as
  // long as dir is used. If no directory can be made, the result is empty and no job is played.
  const char* dir = mkdtemp(pattern);
  std::vector<std::optional<PlayResult>> results(jobs.size());
  if (!dir) return {};
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  bool stop = false;
  const auto fileOf = [&](std::size_t i) { return fs::path(dir) / ("play-" + std::to_string(i) + ".json"); };
  parallel = std::max(1, parallel);
  // After a stop no new play starts, but the loop goes on until the children already running have
  // been collected.
  while ((next < jobs.size() && !stop) || !running.empty()) {
    while (!stop && next < jobs.size() && int(running.size()) < parallel) {
      // A child inherits the unwritten output buffers and would write them again at its exit, so
      // they are emptied before each fork.
      std::fflush(stdout);
      std::fflush(stderr);
      const pid_t pid = fork();
      if (pid == 0) {
        const PlayResult r = PlayOne(jobs[next], options);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the process exits. The child has its own copy of next, still the index
        // of its job.
        std::ofstream(fileOf(next)) << ResultJson(r) << "\n";
        // A normal exit, so that a sanitizer build checks the play for leaks.
        std::exit(0);
      }
      if (pid < 0) {
        PlayResult r;
        r.level = jobs[next].level;
        r.run = jobs[next].run;
        r.seed = jobs[next].seed;
        r.error = "could not start a process for the play";
        results[next] = r;
        ++next;
        continue;
      }
      running[pid] = next++;
    }
    if (running.empty()) continue;
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    // Children end in any order, and the map leads from the process back to its job. A pid it does
    // not know, such as the -1 of an interrupted wait, is passed over.
    auto it = running.find(done);
    if (it == running.end()) continue;
    const std::size_t i = it->second;
    running.erase(it);
    std::ifstream in(fileOf(i));
    std::string line;
    std::getline(in, line);
    std::optional<PlayResult> r = ResultFromJson(line);
    // A child that crashed or left unreadable text still yields a result with its job's numbers.
    // In a soak this counts as a violation and so stops the run.
    if (!r) {
      r = PlayResult();
      r->level = jobs[i].level;
      r->run = jobs[i].run;
      r->seed = jobs[i].seed;
      const std::string how = WIFSIGNALED(status)
                                  ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                  : "ended with status " + std::to_string(WEXITSTATUS(status));
      r->error = "the play's process " + how + " without a result";
      if (options.soak) r->violation = r->error;
    }
    fs::remove(fileOf(i));
    if (options.soak && !r->violation.empty()) stop = true;
    if (onResult) onResult(*r);
    results[i] = std::move(r);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::vector<PlayResult> out;
  // Jobs that never started because of a stop have no result and are dropped, so the output can be
  // shorter than the job list.
  for (auto& r : results)
    if (r) out.push_back(std::move(*r));
  return out;
}

int Percentile(const std::vector<int>& sorted, double p) {
  if (sorted.empty()) return 0;
  // The rank counts from 1. With 5 values and p = 50, ceil(2.5) is 3, which is index 2, the middle
  // value. A p of 0 gives rank 0 and is held at the first value.
  const std::size_t rank = std::size_t(std::ceil(p / 100.0 * double(sorted.size())));
  return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
}

std::vector<LevelSummary> Summarise(const std::vector<PlayResult>& results) {
  // An entry arises only with its first result, so runs is at least 1 in the divisions below and
  // scores is not empty. The map also puts the levels in ascending order.
  std::map<int, LevelSummary> levels;
  for (const PlayResult& r : results) {
    LevelSummary& s = levels[r.level];
    s.level = r.level;
    ++s.runs;
    s.scores.push_back(r.score);
    s.seconds += r.seconds;
    if (r.won) {
      ++s.wins;
      s.movesLeft += r.movesLeft;
    }
    // The star counts are cumulative: four plays with 0, 1, 3 and 3 stars count 3, 2 and 2, which
    // become the shares 0.75, 0.5 and 0.5.
    if (r.stars >= 1) s.stars1 += 1;
    if (r.stars >= 2) s.stars2 += 1;
    if (r.stars >= 3) s.stars3 += 1;
  }
  std::vector<LevelSummary> out;
  for (auto& [level, s] : levels) {
    std::sort(s.scores.begin(), s.scores.end());
    s.winRate = double(s.wins) / double(s.runs);
    // Until here movesLeft is a sum over the won plays; a level without a win gets 0 instead of a
    // division by zero.
    s.movesLeft = s.wins ? s.movesLeft / double(s.wins) : 0.0;
    s.stars1 /= double(s.runs);
    s.stars2 /= double(s.runs);
    s.stars3 /= double(s.runs);
    s.seconds /= double(s.runs);
    s.scoreP10 = Percentile(s.scores, 10);
    s.scoreP50 = Percentile(s.scores, 50);
    s.scoreP90 = Percentile(s.scores, 90);
    s.scoreMax = s.scores.back();
    out.push_back(s);
  }
  return out;
}

namespace {

std::string Fixed(double v, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

}  // namespace

std::string MarkdownTable(const std::vector<LevelSummary>& levels, const std::string& title) {
  std::ostringstream out;
  if (!title.empty()) out << title << "\n\n";
  out << "| Level | Runs | Win % | Score p10 | p50 | p90 | Moves left | 1 star % | 2 stars % | 3 stars % | "
         "s per play |\n";
  out << "| ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n";
  for (const LevelSummary& s : levels) {
    out << "| " << s.level << " | " << s.runs << " | " << Fixed(100 * s.winRate, 0) << " | " << s.scoreP10
        << " | " << s.scoreP50 << " | " << s.scoreP90 << " | " << Fixed(s.movesLeft, 1) << " | "
        << Fixed(100 * s.stars1, 0) << " | " << Fixed(100 * s.stars2, 0) << " | " << Fixed(100 * s.stars3, 0)
        << " | " << Fixed(s.seconds, 2) << " |\n";
  }
  return out.str();
}

// Shares stay fractions here, while the markdown table shows whole percents: a win rate of 0.75 is
// 0.750 here and 75 there.
std::string CsvTable(const std::vector<LevelSummary>& levels) {
  std::ostringstream out;
  out << "level,runs,win_rate,score_p10,score_p50,score_p90,moves_left,stars1,stars2,stars3,seconds\n";
  for (const LevelSummary& s : levels) {
    out << s.level << "," << s.runs << "," << Fixed(s.winRate, 3) << "," << s.scoreP10 << "," << s.scoreP50
        << "," << s.scoreP90 << "," << Fixed(s.movesLeft, 2) << "," << Fixed(s.stars1, 3) << ","
        << Fixed(s.stars2, 3) << "," << Fixed(s.stars3, 3) << "," << Fixed(s.seconds, 3) << "\n";
  }
  return out.str();
}

}  // namespace velvoria::bot
