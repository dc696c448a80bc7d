/*
 * Turns the scores of many plays into three star thresholds and writes them into a level's text.
 * ThresholdsFrom settles the first and third star, then fits the second between them.
 * WriteThresholds edits a copy line by line and replaces the source once all three lines were
 * found.
 */
#include "Tune.h"

#include <algorithm>
#include <regex>

namespace velvoria::bot {

namespace {

constexpr int kUnit = 50;

// Rounds to the nearest 50 with halves going up, and never below 50: 74 gives 50, 75 gives 100.
int RoundToUnit(int v) {
  return std::max(kUnit, (v + kUnit / 2) / kUnit * kUnit);
}

}  // namespace

std::optional<Thresholds> ThresholdsFrom(const std::vector<PlayResult>& plays,
                                         const std::vector<PlayResult>& casual) {
  std::vector<int> winning, finals;
  for (const PlayResult& p : plays) {
    if (!p.error.empty()) continue;
    finals.push_back(p.score);
    if (p.won) winning.push_back(p.winScore);
  }
  if (winning.empty()) return std::nullopt;
  std::sort(winning.begin(), winning.end());
  std::sort(finals.begin(), finals.end());
  Thresholds t;
  // Rounded down to the unit, so the plays at the percentile still reach it.
  int star1 = Percentile(winning, 20);
  std::vector<int> casualFinals;
  for (const PlayResult& p : casual)
    if (p.error.empty()) casualFinals.push_back(p.score);
  if (!casualFinals.empty()) {
    std::sort(casualFinals.begin(), casualFinals.end());
    star1 = std::min(star1, Percentile(casualFinals, 20));
  }
  t.star1 = std::max(kUnit, star1 / kUnit * kUnit);
  // The gap of two units leaves room for star2, so the clamp's bounds never cross. With star1 at
  // 1200 and a 90th percentile of 2130, star3 is 2150 and star2 is 1675 rounded to 1700.
  t.star3 = std::max(t.star1 + 2 * kUnit, RoundToUnit(Percentile(finals, 90)));
  t.star2 = std::clamp(RoundToUnit((t.star1 + t.star3) / 2), t.star1 + kUnit, t.star3 - kUnit);
  return t;
}

bool WriteThresholds(std::string& source, const Thresholds& t) {
  bool found[3] = {false, false, false};
  const int values[3] = {t.star1, t.star2, t.star3};
  std::string out;
  std::size_t start = 0;
  while (start < source.size()) {
    std::size_t end = source.find('\n', start);
    const bool last = end == std::string::npos;
    std::string line = source.substr(start, last ? std::string::npos : end - start);
    for (int i = 0; i < 3; ++i) {
      const std::string key = "Star" + std::to_string(i + 1);
      static const std::regex number(R"(^\s*\d+\s*$)");
      if (line.rfind(key + " ", 0) == 0 && std::regex_match(line.substr(key.size() + 1), number)) {
        line = key + " " + std::to_string(values[i]);
        found[i] = true;
      }
    }
    out += line;
    if (!last) out += '\n';
    start = last ? source.size() : end + 1;
  }
  // The source is still untouched here, so a failure leaves it whole.
  if (!(found[0] && found[1] && found[2])) return false;
  source = std::move(out);
  return true;
}

}  // namespace velvoria::bot
