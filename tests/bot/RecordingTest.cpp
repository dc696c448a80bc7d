// The recording of plays: a recorded play replays in this process to its dump byte for byte (twice in a
// row, so nothing a play leaves behind changes the next), a changed dump is reported with the JSON path
// where it first differs, the file reads back what was written (compressed or not) and names the line
// of a bad play, and a sample covers every level before it takes a second play of one.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "BotTool.h"
#include "Recording.h"
#include "Runner.h"

namespace velvoria::testing {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/velvoria-recording-test-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(dir_); }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
};

// A play of a shipped level by the bot in this process, recorded as `record` records it.
bot::RecordedPlay RecordOne(int level, bot::PolicyKind policy, bool boosters, std::uint64_t seed) {
  bot::RunOptions options;
  options.policy.kind = policy;
  options.policy.boosters = boosters;
  options.policy.width = 4;
  options.dump = true;
  const bot::PlayResult r = bot::PlayOne({level, 0, seed}, options);
  EXPECT_TRUE(r.error.empty()) << r.error;
  return {level, seed, bot::PolicyName(policy), boosters, r.moves, r.dump};
}

TEST(Recording, APlayReplaysInThisProcessToItsDumpByteForByte) {
  // Level 11 has a mission and blockers; boosters make the play use them too.
  const bot::RecordedPlay play = RecordOne(11, bot::PolicyKind::RANDOM, true, 7);
  ASSERT_FALSE(play.moves.empty());
  ASSERT_NE(play.dump.find("\"cells\""), std::string::npos) << "the dump holds the board";
  for (int round = 0; round < 2; ++round) {
    const bot::ReplayResult r = bot::ReplayPlay(play);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.difference, "") << "round " << round;
    EXPECT_EQ(r.dump, play.dump);
  }
  // One move fewer reaches another board, and the replay says where.
  bot::RecordedPlay shorter = play;
  shorter.moves = shorter.moves.substr(0, shorter.moves.rfind(' '));
  EXPECT_NE(bot::ReplayPlay(shorter).difference, "");
}

TEST(Recording, TheFirstDifferenceNamesItsPath) {
  struct Case {
    const char* recorded;
    const char* now;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"a": 1})", R"({"a": 1})", ""},
      {R"({"score": 50})", R"({"score": 100})", "score: 50 recorded, 100 now"},
      {R"({"cells": [{"item": {"number": 4}}, {"item": {"number": 2}}]})",
       R"({"cells": [{"item": {"number": 4}}, {"item": {"number": 8}}]})",
       "cells[1].item.number: 2 recorded, 8 now"},
      {R"({"cells": [{"item": null}]})", R"({"cells": [{"item": {"number": 2}}]})",
       R"(cells[0].item: null recorded, {"number":2} now)"},
      {R"({"a": [1, 2]})", R"({"a": [1]})", "a[1]: 2 elements recorded, 1 now"},
      {R"({"a": 1, "b": 2})", R"({"a": 1})", "b: recorded, missing now"},
      {R"({"a": 1})", R"({"a": 1, "c": true})", "c: missing in the recording, true now"},
      // Equal values written differently still differ byte for byte.
      {R"({"a": 1})", R"({"a":1})", "the dumps differ from byte 5"},
      {R"({"a": 1})", "{", "the dumps differ from byte 1 (this one is no JSON)"},
  };
  for (const Case& c : cases) EXPECT_EQ(bot::FirstDifference(c.recorded, c.now), c.expected) << c.now;
}

TEST(Recording, AFileReadsBackWhatWasWrittenAndNamesTheLineOfABadPlay) {
  TempDir dir;
  const std::vector<bot::RecordedPlay> plays = {
      {3, 42, "random", false, "1,2>3,4", R"({"level": 3, "text": "a \"quoted\" word\n"})"},
      {150, (1ull << 40) + 1, "lookahead", true, "power@1,1 mergeone@2,3", "{}"},
  };
  for (const char* name : {"plays.jsonl", "plays.jsonl.gz"}) {
    std::string error;
    ASSERT_TRUE(bot::WriteRecording(dir.File(name), plays, error)) << error;
    const auto back = bot::ReadRecording(dir.File(name), error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), plays.size());
    for (std::size_t i = 0; i < plays.size(); ++i) {
      EXPECT_EQ((*back)[i].level, plays[i].level);
      EXPECT_EQ((*back)[i].seed, plays[i].seed);
      EXPECT_EQ((*back)[i].policy, plays[i].policy);
      EXPECT_EQ((*back)[i].boosters, plays[i].boosters);
      EXPECT_EQ((*back)[i].moves, plays[i].moves);
      EXPECT_EQ((*back)[i].dump, plays[i].dump);
    }
  }
  EXPECT_LT(fs::file_size(dir.File("plays.jsonl.gz")), fs::file_size(dir.File("plays.jsonl")));

  struct Bad {
    const char* text;
    const char* says;
  };
  const Bad bad[] = {
      {"", "holds no plays"},
      {"{\"level\": 1}\n", ":1: a key is missing"},
      {"\nnot json\n", ":2: not a JSON object"},
      {R"({"level": 0, "seed": 1, "policy": "random", "boosters": false, "moves": "", "dump": ""})",
       ":1: level 0 is no level"},
      {R"({"level": 1, "seed": "1", "policy": "random", "boosters": false, "moves": "", "dump": ""})",
       ":1: a key is missing or of the wrong type"},
  };
  for (const Bad& b : bad) {
    std::ofstream(dir.File("bad.jsonl")) << b.text;
    std::string error;
    EXPECT_FALSE(bot::ReadRecording(dir.File("bad.jsonl"), error));
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(bot::ReadRecording(dir.File("none.jsonl"), error));
  EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
}

TEST(Recording, ASampleTakesEveryLevelOnceBeforeASecondPlayOfOne) {
  std::vector<bot::RecordedPlay> plays;
  for (int run = 0; run < 3; ++run)
    for (int level = 1; level <= 10; ++level)
      plays.push_back({level, std::uint64_t(run), "random", false, "", ""});
  const auto levelsOf = [&](const std::vector<std::size_t>& sample) {
    std::multiset<int> levels;
    for (std::size_t i : sample) levels.insert(plays[i].level);
    return levels;
  };
  const std::vector<std::size_t> ten = bot::SampleOf(plays, 10, 1);
  const std::multiset<int> once = levelsOf(ten);
  EXPECT_EQ(once.size(), 10u);
  EXPECT_EQ(std::set<int>(once.begin(), once.end()).size(), 10u) << "each level once";
  EXPECT_EQ(bot::SampleOf(plays, 10, 1), ten) << "the same seed samples the same plays";
  EXPECT_NE(bot::SampleOf(plays, 10, 2), ten) << "another seed other plays";
  const std::multiset<int> more = levelsOf(bot::SampleOf(plays, 15, 1));
  for (int level = 1; level <= 10; ++level) EXPECT_GE(more.count(level), 1u) << level;
  EXPECT_EQ(bot::SampleOf(plays, 0, 1).size(), plays.size()) << "0: every play";
}

TEST(Recording, WhatRecordWritesReplayReplays) {
  TempDir dir;
  const std::string file = dir.File("plays.jsonl.gz");
  std::ostringstream out, err;
  ASSERT_EQ(bot::Run({"record", file, "--levels", "4-5", "--runs", "1", "--booster-runs", "1",
                      "--lookahead-runs", "0", "--jobs", "2", "--quiet"},
                     out, err),
            0)
      << err.str();
  EXPECT_NE(out.str().find("4 plays of 2 levels"), std::string::npos) << out.str();
  std::string error;
  const auto plays = bot::ReadRecording(file, error);
  ASSERT_TRUE(plays) << error;
  ASSERT_EQ(plays->size(), 4u);
  EXPECT_TRUE((*plays)[2].boosters) << "the booster plays come after the plain ones";
  std::ostringstream replayed;
  EXPECT_EQ(bot::Run({"replay", file}, replayed, err), 0) << replayed.str();
  EXPECT_NE(replayed.str().find("every dump byte-identical"), std::string::npos) << replayed.str();

  // A recording whose dump no longer matches fails and names the play.
  auto changed = *plays;
  changed[1].dump.insert(changed[1].dump.find("\"score\": ") + 9, "7");
  ASSERT_TRUE(bot::WriteRecording(file, changed, error)) << error;
  std::ostringstream differing;
  EXPECT_EQ(bot::Run({"replay", file, "--quiet"}, differing, err), 1);
  EXPECT_NE(differing.str().find("play 2 (level 5, seed " + std::to_string(changed[1].seed)),
            std::string::npos)
      << differing.str();
  EXPECT_NE(differing.str().find("score: "), std::string::npos) << differing.str();
}

TEST(Recording, TheCommandLineRefusesNonsense) {
  const std::vector<std::vector<std::string>> bad = {
      {"replay"},                                     // no file
      {"replay", "--sample", "3"},                    // an option where the file goes
      {"replay", "plays.jsonl", "--sample", "-1"},    // a negative sample
      {"replay", "plays.jsonl", "--levels", "1-3"},   // record's option
      {"record", "out.jsonl", "--runs"},              // a value missing
      {"record", "out.jsonl", "--levels", "3-1"},     // a range backwards
      {"record", "out.jsonl", "--policy", "random"},  // the plan sets the policies
  };
  for (const auto& args : bad) {
    std::ostringstream out, err;
    EXPECT_EQ(bot::Run(args, out, err), 2) << args.back();
    EXPECT_EQ(err.str().rfind("velvoria-bot: ", 0), 0u) << err.str();
  }
  std::ostringstream out, err;
  EXPECT_EQ(bot::Run({"replay", "/nonexistent/plays.jsonl.gz"}, out, err), 1);
  EXPECT_NE(err.str().find("is not a file"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace velvoria::testing
