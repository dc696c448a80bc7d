#include "game/daily/DailyMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velvoria {

namespace {

constexpr int kStep = 50;  // thresholds are whole multiples of the score unit
// Star3 is set where about this share of the proof plays reach it: the middle of the 5-35 % band.
constexpr int kStar3Share = 20;
// A share won this close to an end of the accepted window (in points) is measured again on more plays.
constexpr int kNearEdge = 3;

int RoundDown(int score) {
  return std::max(kStep, score / kStep * kStep);
}

// The score reached by at least `share` percent of `plays` plays, from the sorted scores (highest first).
int ScoreReachedBy(const std::vector<int>& descending, int plays, int share) {
  if (descending.empty()) return kStep;
  const int wanted = std::max(1, (plays * share + 99) / 100);
  return descending[std::size_t(std::min<int>(wanted, int(descending.size())) - 1)];
}

// The share of `plays` plays (in percent) expected to reach `threshold`: each won play's score taken as
// lying about its own value, spread as its finale estimate's error.
double ExpectedShare(const std::vector<const ProofPlay*>& won, int plays, int threshold) {
  double reached = 0.0;
  for (const ProofPlay* play : won) {
    if (play->spread <= 0)
      reached += play->score >= threshold ? 1.0 : 0.0;
    else
      reached += 0.5 * std::erfc(double(threshold - play->score) / (double(play->spread) * std::sqrt(2.0)));
  }
  return plays > 0 ? reached * 100.0 / double(plays) : 0.0;
}

bool IsScoreLevel(const LevelInfo& info) {
  return info.Mission == MissionType::NONE;
}

}  // namespace

int ProofResult::Wins() const {
  return int(std::count_if(plays.begin(), plays.end(), [](const ProofPlay& play) { return play.won; }));
}

int ProofResult::WinPercent() const {
  return plays.empty() ? 0 : Wins() * 100 / int(plays.size());
}

std::uint64_t DailyMaker::ProofSeed(const DailyPlan& plan, int candidate, int batch) {
  return plan.seed ^ (std::uint64_t(candidate + 1) * 0x2545F4914F6CDD1Dull) ^
         (std::uint64_t(batch) * 0x9E3779B97F4A7C15ull);
}

namespace {
int AcceptMargin(const DailyPlan& plan) {
  const int width = plan.winHighPercent - plan.winLowPercent;
  return width < 30 ? width / 3 : width / 4;
}
}  // namespace

int DailyMaker::AcceptLow(const DailyPlan& plan) {
  return plan.winLowPercent + AcceptMargin(plan);
}

int DailyMaker::AcceptHigh(const DailyPlan& plan) {
  if (plan.winHighPercent >= 100) return 100;
  return plan.winHighPercent - AcceptMargin(plan);
}

bool DailyMaker::ClearlyOutside(int wins, int plays, int low, int high) {
  if (plays <= 0) return false;
  // Wilson's score interval at z = 2.576 (99 %).
  const double z = 2.576;
  const double n = double(plays);
  const double p = double(wins) / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return (centre + half) * 100.0 < double(low) || (centre - half) * 100.0 > double(high);
}

int DailyMaker::WinsUnder(const LevelInfo& info, const ProofResult& proof) {
  int wins = 0;
  for (const ProofPlay& play : proof.plays) {
    // A level without mission is won by its score before the finale; a mission level by its own result.
    if (IsScoreLevel(info) ? play.Decisive() >= info.Star1 : play.won) ++wins;
  }
  return wins;
}

int DailyMaker::Star3Under(const LevelInfo& info, const ProofResult& proof) {
  int reached = 0;
  for (const ProofPlay& play : proof.plays) {
    const bool won = IsScoreLevel(info) ? play.Decisive() >= info.Star1 : play.won;
    if (won && play.score >= info.Star3) ++reached;
  }
  return reached;
}

void DailyMaker::SetThresholds(LevelInfo& info, const DailyPlan& plan, const ProofResult& proof) {
  const int plays = int(proof.plays.size());
  std::vector<int> decisive;  // the scores before the finale, which decide a level without mission
  std::vector<int> won;
  int lowestWin = -1;
  for (const ProofPlay& play : proof.plays) {
    decisive.push_back(play.Decisive());
    if (!play.won) continue;
    won.push_back(play.score);
    if (lowestWin < 0 || play.winScore < lowestWin) lowestWin = play.winScore;
  }
  std::sort(decisive.rbegin(), decisive.rend());
  std::sort(won.rbegin(), won.rend());

  int star1 = kStep;
  if (IsScoreLevel(info)) {
    star1 = RoundDown(ScoreReachedBy(decisive, plays, (plan.winLowPercent + plan.winHighPercent) / 2));
    won.clear();
    for (const ProofPlay& play : proof.plays) {
      if (play.Decisive() >= star1) won.push_back(play.score);
    }
    std::sort(won.rbegin(), won.rend());
  } else if (lowestWin > 0) {
    star1 = RoundDown(lowestWin);
  }
  int star2 = RoundDown(ScoreReachedBy(won, plays, 50));
  star2 = std::max(star2, star1 + kStep);
  // Star3 near the score a fifth of the plays reach, moved to where the expected share is closest to a
  // fifth: where many plays score alike (an easy day's) or their finale is an estimate, one step of the
  // threshold can move the share a lot.
  std::vector<const ProofPlay*> wonPlays;
  for (const ProofPlay& play : proof.plays) {
    if (IsScoreLevel(info) ? play.Decisive() >= star1 : play.won) wonPlays.push_back(&play);
  }
  const int rough = std::max(RoundDown(ScoreReachedBy(won, plays, kStar3Share)), star2 + kStep);
  int star3 = rough;
  double bestMiss = std::abs(ExpectedShare(wonPlays, plays, rough) - kStar3Share);
  for (int t = std::max(star2 + kStep, rough - 40 * kStep); t <= rough + 40 * kStep; t += kStep) {
    const double miss = std::abs(ExpectedShare(wonPlays, plays, t) - kStar3Share);
    if (miss < bestMiss - 1e-9) {
      bestMiss = miss;
      star3 = t;
    }
  }
  info.Star1 = star1;
  info.Star2 = star2;
  info.Star3 = star3;
}

DailyLevel DailyMaker::Make(const DailyDate& date, DailyProver& prover, const DailyMakerOptions& options) {
  DailyLevel best;
  best.plan = DailyGenerator::PlanOf(date);
  const DailyPlan& plan = best.plan;
  const int acceptLow = AcceptLow(plan);
  const int acceptHigh = AcceptHigh(plan);
  const int middle = (acceptLow + acceptHigh) / 2;
  const int batch = std::max(1, options.batch);
  int bestDistance = -1;
  int movesShift = 0;
  for (int candidate = 0; candidate < std::max(1, options.maxCandidates); ++candidate) {
    // Every board is tried up to three times: as made, then with its moves corrected by how far the
    // try before missed.
    const int board = candidate / 3 * 3;
    if (candidate == board) movesShift = 0;
    LevelInfo info = DailyGenerator::Candidate(plan, board, movesShift);
    ProofResult proof;
    int target = options.plays;
    for (int round = 0; int(proof.plays.size()) < target; ++round) {
      const int wanted = std::min(batch, target - int(proof.plays.size()));
      const ProofResult more = prover.Prove(info, wanted, ProofSeed(plan, candidate, round));
      if (more.plays.empty()) break;  // the prover could not play the level
      proof.plays.insert(proof.plays.end(), more.plays.begin(), more.plays.end());
      // A level without mission is won by the score its Star1 asks, set from these plays: only a
      // mission level's wins can show early that it misses.
      if (!IsScoreLevel(info) && ClearlyOutside(proof.Wins(), int(proof.plays.size()), acceptLow, acceptHigh))
        break;
      // A share won just inside an end of the window is measured again on more plays before it is taken:
      // the few points it lies inside are within the error of the plays so far.
      if (target == options.plays && int(proof.plays.size()) == target && !IsScoreLevel(info)) {
        const int share = proof.WinPercent();
        if (share >= acceptLow && share <= acceptHigh &&
            (share < acceptLow + kNearEdge || (acceptHigh < 100 && share > acceptHigh - kNearEdge)))
          target += options.confirmPlays;
      }
    }
    SetThresholds(info, plan, proof);
    const int plays = std::max<int>(1, int(proof.plays.size()));
    const int winPercent = WinsUnder(info, proof) * 100 / plays;
    const int star3Percent = Star3Under(info, proof) * 100 / plays;
    best.candidatesTried = candidate + 1;
    const bool inBand = int(proof.plays.size()) >= target && winPercent >= acceptLow &&
                        winPercent <= acceptHigh && star3Percent >= plan.star3LowPercent &&
                        star3Percent <= plan.star3HighPercent;
    const int distance = inBand ? 0 : std::abs(winPercent - middle) + 1;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best.info = std::move(info);
      best.candidate = candidate;
      best.inBand = inBand;
      best.proof = std::move(proof);
      best.winPercent = winPercent;
      best.star3Percent = star3Percent;
    }
    if (inBand) break;
    // Too easy: fewer moves for the board's next try; too hard: more. A move is worth a few percent.
    const int miss = winPercent - middle;
    const int step = 1 + std::abs(miss) / 5;
    movesShift += miss > 0 ? -step : step;
  }
  return best;
}

}  // namespace velvoria
