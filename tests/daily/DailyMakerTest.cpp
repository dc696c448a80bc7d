// The maker's choice: candidates are proven until one lies in the day's band, the first in band wins,
// the thresholds come from the same plays, and a day no candidate fits still gets the closest one. A
// prover of our own stands in for the bot: its plays follow the level's moves, so the tests can say
// which candidate must win.

#include "game/daily/DailyMaker.h"

#include <gtest/gtest.h>

#include "game/model/LevelCodec.h"
#include "game/model/LevelValidation.h"

namespace velvoria {
namespace {

// Wins a share of plays that grows by `perMove` percent with every move above `baseMoves`; scores
// spread with the play's seed. Counts the proofs asked for.
class MovesProver final : public DailyProver {
 public:
  MovesProver(int baseMoves, int perMove) : baseMoves_(baseMoves), perMove_(perMove) {}
  ProofResult Prove(const LevelInfo& level, int plays, std::uint64_t seed) override {
    ++proofs;
    ProofResult proof;
    DailyRandom random(seed);
    const int share = std::clamp((level.Moves - baseMoves_) * perMove_, 0, 100);
    for (int play = 0; play < plays; ++play) {
      const bool won = play * 100 < share * plays;
      const int score = 2000 + random.Range(0, 40) * 100;
      proof.plays.push_back(ProofPlay{won, score, won ? score - 500 : 0});
    }
    return proof;
  }
  int proofs = 0;

 private:
  int baseMoves_, perMove_;
};

std::vector<std::uint8_t> Bytes(const LevelInfo& info) {
  auto bytes = LevelCodec::Encode(info);
  return bytes ? bytes.Value() : std::vector<std::uint8_t>{};
}

const DailyDate kWednesday = *DailyDate::Parse("2027-01-06");  // normal: 55-85 % won

TEST(DailyMakerTest, TheSameDateAndPlaysGiveTheSameLevel) {
  MovesProver first(10, 5), second(10, 5);
  const DailyLevel a = DailyMaker::Make(kWednesday, first, {20, 8});
  const DailyLevel b = DailyMaker::Make(kWednesday, second, {20, 8});
  EXPECT_EQ(Bytes(a.info), Bytes(b.info));
  EXPECT_EQ(a.candidate, b.candidate);
}

TEST(DailyMakerTest, TheFirstCandidateInTheBandWinsAndTheProofStops) {
  struct Case {
    int baseMoves, perMove;
    bool inBand;
    const char* why;
  };
  const Case cases[] = {
      {0, 3, true, "every candidate's moves land it in the band"},
      {100, 1, false, "none can be won: the closest is taken"},
      {0, 100, false, "all are always won: the closest is taken"},
  };
  for (const Case& c : cases) {
    MovesProver prover(c.baseMoves, c.perMove);
    const DailyLevel level = DailyMaker::Make(kWednesday, prover, {20, 6});
    EXPECT_EQ(level.inBand, c.inBand) << c.why;
    EXPECT_EQ(prover.proofs, level.candidatesTried) << c.why;
    EXPECT_EQ(level.candidatesTried, c.inBand ? level.candidate + 1 : 6) << c.why;
    EXPECT_EQ(LevelValidation::Problems(level.info), std::vector<std::string>{}) << c.why;
    if (c.inBand) {
      EXPECT_GE(level.winPercent, 55) << c.why;
      EXPECT_LE(level.winPercent, 85) << c.why;
      EXPECT_GE(level.star3Percent, 5) << c.why;
      EXPECT_LE(level.star3Percent, 35) << c.why;
    }
  }
}

TEST(DailyMakerTest, ThresholdsRiseAndTakeNoWinAway) {
  struct Case {
    MissionType mission;
    std::vector<ProofPlay> plays;
    int wins;  // under the thresholds set
  };
  const Case cases[] = {
      {MissionType::FREE_BEES,
       {{true, 3000, 2500}, {true, 5200, 4100}, {false, 1800, 0}, {true, 4000, 3330}},
       3},
      {MissionType::FREE_BEES, {{false, 900, 0}, {false, 700, 0}}, 0},
      {MissionType::NONE,
       {{true, 3000, 3000}, {true, 5000, 5000}, {true, 4000, 4000}, {true, 1000, 1000}},
       3},
  };
  const DailyPlan plan = DailyGenerator::PlanOf(kWednesday);
  for (const Case& c : cases) {
    LevelInfo info = DailyGenerator::Candidate(plan, 0);
    info.Mission = c.mission;
    ProofResult proof;
    proof.plays = c.plays;
    DailyMaker::SetThresholds(info, plan, proof);
    EXPECT_LT(info.Star1, info.Star2);
    EXPECT_LT(info.Star2, info.Star3);
    EXPECT_EQ(info.Star1 % 50, 0);
    EXPECT_EQ(DailyMaker::WinsUnder(info, proof), c.wins) << "Star1 " << info.Star1;
  }
}

TEST(DailyMakerTest, ALevelWithoutMissionIsWonByItsScoreBeforeTheFinale) {
  // Each play carries what the finale adds if it is won: the one that scores 1000 before its finale of
  // 4000 is lost under a Star1 of 2000, and its 5000 reaches no star.
  const DailyPlan plan = DailyGenerator::PlanOf(kWednesday);  // 70 % won in the band's middle
  LevelInfo info = DailyGenerator::Candidate(plan, 0);
  info.Mission = MissionType::NONE;
  ProofResult proof;
  proof.plays = {
      {false, 5000, 0, 4000}, {true, 2000, 2000, 0}, {true, 3500, 3000, 500}, {true, 4000, 4000, 0}};
  DailyMaker::SetThresholds(info, plan, proof);
  EXPECT_EQ(info.Star1, 2000);
  EXPECT_EQ(info.Star3, 4000);
  EXPECT_EQ(DailyMaker::WinsUnder(info, proof), 3);
  EXPECT_EQ(DailyMaker::Star3Under(info, proof), 1);
}

TEST(DailyMakerTest, Star3IsSetWhereAboutAFifthReachItWhenManyPlaysScoreAlike) {
  // Seven of ten plays score 4000: a Star3 of 4000 would be reached by 80 %, one step above by 10 %.
  const DailyPlan plan = DailyGenerator::PlanOf(kWednesday);
  LevelInfo info = DailyGenerator::Candidate(plan, 0);
  info.Mission = MissionType::FREE_BEES;
  ProofResult proof;
  proof.plays = {{true, 5000, 1000}, {true, 3000, 1000}, {true, 3000, 1000}};
  for (int i = 0; i < 7; ++i) proof.plays.push_back({true, 4000, 1000});
  DailyMaker::SetThresholds(info, plan, proof);
  EXPECT_EQ(info.Star3, 4050);
  EXPECT_EQ(DailyMaker::Star3Under(info, proof), 1);
  // The same plays with the finale estimated: those at 4000 may well reach a Star3 a step above, so it
  // goes higher.
  for (ProofPlay& play : proof.plays) play.spread = 200;
  DailyMaker::SetThresholds(info, plan, proof);
  EXPECT_GT(info.Star3, 4050);
}

TEST(DailyMakerTest, AShareWonJustInsideTheWindowIsMeasuredOnMorePlays) {
  const DailyPlan plan = DailyGenerator::PlanOf(kWednesday);  // taken at 62-78 % won
  const int moves = DailyGenerator::Candidate(plan, 0).Moves;
  struct Case {
    int share;  // won by the prover
    int plays;  // proof plays of the level taken
  };
  const Case cases[] = {{63, 150}, {70, 100}, {77, 150}};
  for (const Case& c : cases) {
    MovesProver prover(moves - c.share, 1);
    const DailyLevel level = DailyMaker::Make(kWednesday, prover, {100, 1, 100, 50});
    EXPECT_TRUE(level.inBand) << c.share;
    EXPECT_EQ(int(level.proof.plays.size()), c.plays) << c.share;
  }
}

TEST(DailyMakerTest, ACandidateIsGivenUpOnlyOnceItsWinsAreClearlyOutTheBand) {
  struct Case {
    int wins, plays, low, high;
    bool outside;
  };
  const Case cases[] = {
      {0, 20, 62, 77, true},     // none of twenty won: far below
      {20, 20, 36, 49, true},    // all won on a hard day: far above
      {10, 20, 62, 77, false},   // half of twenty: too few plays to be sure
      {14, 20, 62, 77, false},   // inside
      {30, 80, 62, 77, true},    // three in eight of eighty: now it is sure
      {80, 80, 89, 100, false},  // an easy day's band reaches all
      {0, 0, 62, 77, false},     // nothing played yet
  };
  for (const Case& c : cases)
    EXPECT_EQ(DailyMaker::ClearlyOutside(c.wins, c.plays, c.low, c.high), c.outside)
        << c.wins << " of " << c.plays << " against " << c.low << "-" << c.high;
}

TEST(DailyMakerTest, TheProofStopsEarlyOnAHopelessCandidateAndTakesOnlyTheNarrowedBand) {
  // Never won (a mission the moves cannot reach): every candidate gives up after its first batch.
  MovesProver never(100, 1);
  const DailyLevel lost = DailyMaker::Make(kWednesday, never, {80, 4, 20});
  EXPECT_EQ(never.proofs, 4);
  EXPECT_FALSE(lost.inBand);
  // The narrowed band of a normal day, and an easy day's reaching 100 %.
  const DailyPlan normal = DailyGenerator::PlanOf(kWednesday);
  EXPECT_EQ(DailyMaker::AcceptLow(normal), 62);
  EXPECT_EQ(DailyMaker::AcceptHigh(normal), 78);
  const DailyPlan easy = DailyGenerator::PlanOf(*DailyDate::Parse("2027-01-04"));
  EXPECT_EQ(DailyMaker::AcceptLow(easy), 90);
  EXPECT_EQ(DailyMaker::AcceptHigh(easy), 100);
  // A hard day's 30-55 % narrowed by a third at each end.
  const DailyPlan hard = DailyGenerator::PlanOf(*DailyDate::Parse("2027-01-09"));
  EXPECT_EQ(DailyMaker::AcceptLow(hard), 38);
  EXPECT_EQ(DailyMaker::AcceptHigh(hard), 47);
}

}  // namespace
}  // namespace velvoria
