#include "game/daily/DailyMaker.h"

#include <algorithm>
#include <cstdlib>

namespace velvoria {

namespace {

constexpr int kStep = 50;  // thresholds are whole multiples of the score unit
// Star3 is set where about this share of the proof plays reach it: with a dozen plays the second best
// score, whose share in fresh plays lies near the middle of the 5-35 % band.
constexpr int kStar3Share = 12;

int RoundDown(int score) {
  return std::max(kStep, score / kStep * kStep);
}

// The score reached by at least `share` percent of `plays` plays, from the sorted scores (highest first).
int ScoreReachedBy(const std::vector<int>& descending, int plays, int share) {
  if (descending.empty()) return kStep;
  const int wanted = std::max(1, (plays * share + 99) / 100);
  return descending[std::size_t(std::min<int>(wanted, int(descending.size())) - 1)];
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

std::uint64_t DailyMaker::ProofSeed(const DailyPlan& plan, int candidate) {
  return plan.seed ^ (std::uint64_t(candidate + 1) * 0x2545F4914F6CDD1Dull);
}

int DailyMaker::WinsUnder(const LevelInfo& info, const ProofResult& proof) {
  int wins = 0;
  for (const ProofPlay& play : proof.plays) {
    // A level without mission is won by its final score; a mission level by its own result.
    if (IsScoreLevel(info) ? play.score >= info.Star1 : play.won) ++wins;
  }
  return wins;
}

int DailyMaker::Star3Under(const LevelInfo& info, const ProofResult& proof) {
  int reached = 0;
  for (const ProofPlay& play : proof.plays) {
    const bool won = IsScoreLevel(info) ? play.score >= info.Star1 : play.won;
    if (won && play.score >= info.Star3) ++reached;
  }
  return reached;
}

void DailyMaker::SetThresholds(LevelInfo& info, const DailyPlan& plan, const ProofResult& proof) {
  const int plays = int(proof.plays.size());
  std::vector<int> all;
  std::vector<int> won;
  int lowestWin = -1;
  for (const ProofPlay& play : proof.plays) {
    all.push_back(play.score);
    if (!play.won) continue;
    won.push_back(play.score);
    if (lowestWin < 0 || play.winScore < lowestWin) lowestWin = play.winScore;
  }
  std::sort(all.rbegin(), all.rend());
  std::sort(won.rbegin(), won.rend());

  int star1 = kStep;
  if (IsScoreLevel(info)) {
    star1 = RoundDown(ScoreReachedBy(all, plays, (plan.winLowPercent + plan.winHighPercent) / 2));
    won.clear();
    for (int score : all) {
      if (score >= star1) won.push_back(score);
    }
  } else if (lowestWin > 0) {
    star1 = RoundDown(lowestWin);
  }
  int star2 = RoundDown(ScoreReachedBy(won, plays, 50));
  int star3 = RoundDown(ScoreReachedBy(won, plays, kStar3Share));
  star2 = std::max(star2, star1 + kStep);
  star3 = std::max(star3, star2 + kStep);
  info.Star1 = star1;
  info.Star2 = star2;
  info.Star3 = star3;
}

DailyLevel DailyMaker::Make(const DailyDate& date, DailyProver& prover, const DailyMakerOptions& options) {
  DailyLevel best;
  best.plan = DailyGenerator::PlanOf(date);
  const DailyPlan& plan = best.plan;
  const int middle = (plan.winLowPercent + plan.winHighPercent) / 2;
  int bestDistance = -1;
  int movesShift = 0;
  for (int candidate = 0; candidate < std::max(1, options.maxCandidates); ++candidate) {
    // Every other candidate is a fresh board; the one between replays the last board with its moves
    // corrected by how far it missed.
    const int board = candidate / 2 * 2;
    LevelInfo info = DailyGenerator::Candidate(plan, board, candidate % 2 == 1 ? movesShift : 0);
    ProofResult proof = prover.Prove(info, options.plays, ProofSeed(plan, candidate));
    SetThresholds(info, plan, proof);
    const int plays = std::max<int>(1, int(proof.plays.size()));
    const int winPercent = WinsUnder(info, proof) * 100 / plays;
    const int star3Percent = Star3Under(info, proof) * 100 / plays;
    best.candidatesTried = candidate + 1;
    const bool inBand = winPercent >= plan.winLowPercent && winPercent <= plan.winHighPercent &&
                        star3Percent >= plan.star3LowPercent && star3Percent <= plan.star3HighPercent;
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
    // Too easy: fewer moves for the board's second try; too hard: more.
    const int perMove = 3;
    movesShift = winPercent > plan.winHighPercent ? -perMove * (1 + (winPercent - middle) / 15)
                                                  : perMove * (1 + (middle - winPercent) / 15);
  }
  return best;
}

}  // namespace velvoria
