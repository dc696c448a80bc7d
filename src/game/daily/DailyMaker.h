#pragma once
// Makes a date's daily level: candidates from DailyGenerator are proven by a DailyProver until one lies
// in the day's band; its star thresholds come from the same plays. The first candidate in band wins,
// so every machine picks the same one. Used by the level tool (`velvoria-levels daily`) and by the
// game's background maker.

#include <cstdint>
#include <string>
#include <vector>

#include "game/daily/DailyGenerator.h"
#include "game/daily/DailyProver.h"

namespace velvoria {

struct DailyLevel {
  DailyPlan plan;
  LevelInfo info;     // proven, with its thresholds
  int candidate = 0;  // which candidate it is (0 first)
  int candidatesTried = 0;
  bool inBand = false;  // false: no candidate landed, this is the closest of them
  ProofResult proof;    // the winning candidate's plays
  int winPercent = 0;
  int star3Percent = 0;  // share of the proof plays reaching the Star3 it was given
};

struct DailyMakerOptions {
  int plays = 160;         // proof plays per candidate, at most
  int maxCandidates = 12;  // tried before the closest is taken
  // Plays are asked for in batches of this many; after each batch a candidate whose wins are already
  // clearly outside the day's band is given up without playing the rest.
  int batch = 40;
  // A mission level whose share won lies within a few points of an end of the accepted window after
  // `plays` plays gets this many more (with new seeds), and is taken only if the whole lies inside.
  int confirmPlays = 80;
};

class DailyMaker {
 public:
  static DailyLevel Make(const DailyDate& date, DailyProver& prover, const DailyMakerOptions& options = {});

  // Thresholds from the plays: Star1 no higher than the lowest winning score (so it takes no win away;
  // on a level without mission it is the score that decides the win, set for the band's middle), Star2
  // about half and Star3 about a fifth of the plays reach (each play's score taken with its spread).
  // Strictly rising, in steps of 50.
  static void SetThresholds(LevelInfo& info, const DailyPlan& plan, const ProofResult& proof);
  // The plays the thresholds of `info` would count as won, and as reaching Star3.
  static int WinsUnder(const LevelInfo& info, const ProofResult& proof);
  static int Star3Under(const LevelInfo& info, const ProofResult& proof);

  // The seed of the proof plays of a candidate (of its batch `batch`).
  static std::uint64_t ProofSeed(const DailyPlan& plan, int candidate, int batch = 0);

  // The share of plays won a candidate must show to be taken: the day's band narrowed by a quarter of
  // its width at each end (a third of the narrower bands of easy and hard days, where a few plays more
  // or less won leave the band sooner; never above 100), so a level taken at the edge of the window still
  // lies in the band when it is played again, with the error of a hundred plays either way.
  static int AcceptLow(const DailyPlan& plan);
  static int AcceptHigh(const DailyPlan& plan);
  // Whether `wins` of `plays` already show that the share won lies outside [low, high] percent: the
  // share's 99 % interval (Wilson's) lies wholly outside.
  static bool ClearlyOutside(int wins, int plays, int low, int high);
};

}  // namespace velvoria
