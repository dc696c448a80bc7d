#pragma once
// Plays many levels: one play per (level, run), each in a process of its own (forked from this one, so
// the game's static state starts fresh every time), as many at once as the jobs allow. The seed of a
// play is derived from the base seed, the level and the run, so results do not depend on the order or
// the number of jobs. Also the per-level summary and its table.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BotGame.h"
#include "Policy.h"

namespace velvoria::bot {

struct RunOptions {
  PolicyOptions policy;
  bool soak = false;      // check the board's invariants and stop at the first violation
  int failAtMove = -1;    // the soak's test hook: a violation forced at this move
  std::string levelsDir;  // level files LevelN.txt to play instead of the shipped ones
  std::string levelFile;  // one level file played by every job (its level number is the job's)
  int maxFrames = 60 * 60 * 30;
  bool dump = false;  // keep the board's --dump-json object at the play's end (the recording)
};

struct Job {
  int level = 1;
  int run = 0;
  std::uint64_t seed = 1;
};

// The seed of run `run` of `level` under `baseSeed`.
std::uint64_t PlaySeed(std::uint64_t baseSeed, int level, int run);
std::vector<Job> MakeJobs(const std::vector<int>& levels, int runs, std::uint64_t baseSeed);

struct PlayResult {
  int level = 0;
  int run = 0;
  std::uint64_t seed = 0;
  std::string error;   // the level could not be played
  bool ended = false;  // the level was decided (won, or lost with no moves left)
  bool won = false;
  int score = 0;
  int movesLeft = 0;    // moves unspent when the level was won
  int winScore = 0;     // the score when the level was won, before its finale
  int missionLeft = 0;  // the mission's counts left at the end
  int stars = 0;        // 0 when lost
  int movesPlayed = 0;
  double seconds = 0.0;  // wall time of the play
  long frames = 0;
  long copies = 0;        // lookahead copies played
  std::string moves;      // the --play words
  std::string violation;  // the soak's first violation
  bool boosters = false;  // played with the bot's booster stock
  std::string dump;       // the board's --dump-json object at the end, when asked for
};

// One play in this process.
PlayResult PlayOne(const Job& job, const RunOptions& options);
// Every job, `jobs` at a time, results in job order. `onResult` hears each as it ends. A soak stops
// starting plays at its first violation.
std::vector<PlayResult> PlayAll(const std::vector<Job>& jobs, const RunOptions& options, int parallel,
                                const std::function<void(const PlayResult&)>& onResult = {});

struct LevelSummary {
  int level = 0;
  int runs = 0;
  int wins = 0;
  double winRate = 0.0;
  int scoreP10 = 0, scoreP50 = 0, scoreP90 = 0, scoreMax = 0;
  double movesLeft = 0.0;                           // mean over won plays
  double stars1 = 0.0, stars2 = 0.0, stars3 = 0.0;  // shares of all plays reaching 1, 2, 3 stars
  double seconds = 0.0;                             // mean wall time of a play
  std::vector<int> scores;                          // every play's score, sorted
};

// Nearest-rank percentile of sorted values (0 when empty).
int Percentile(const std::vector<int>& sorted, double p);
std::vector<LevelSummary> Summarise(const std::vector<PlayResult>& results);
// The table as markdown (with a title line) or CSV.
std::string MarkdownTable(const std::vector<LevelSummary>& levels, const std::string& title);
std::string CsvTable(const std::vector<LevelSummary>& levels);

// The result as one JSON line and back (how a play's process hands it to the runner).
std::string ResultJson(const PlayResult& r);
std::optional<PlayResult> ResultFromJson(const std::string& text);

}  // namespace velvoria::bot
