/*
 * Turns the scores of played levels into star thresholds and edits level source text line by line,
 * without reading the level as a whole. ThresholdsFrom and SkillThresholdsFrom work out the
 * numbers that WriteThresholds puts into the Star lines. ReadBounds and WriteBounds carry the
 * tuning ranges and the draft's counts in the source's Tune line, MovesForAim searches finished
 * probe plays for a move budget, and ScaleCounts and SetHeader put new numbers into the text. The
 * editing functions change the caller's string in place and keep its final newline, or its lack of
 * one.
 */
#include "Tune.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

namespace velvoria::bot {

namespace {

constexpr int kUnit = 50;

// Rounds to the nearest multiple of 50, halves upward, and never below 50: 74 gives 50, 75 gives
// 100 and 0 gives 50.
int RoundToUnit(int v) {
  return std::max(kUnit, (v + kUnit / 2) / kUnit * kUnit);
}

}  // namespace

// Two lists feed the stars: the score at the moment of winning for Star1, and the final scores of
// won and lost plays alike for Star3. Plays that ended in an error count in neither.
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
  // Casual plays can lower Star1 but never raise it, and an empty or wholly failed casual list
  // leaves it alone.
  if (!casualFinals.empty()) {
    std::sort(casualFinals.begin(), casualFinals.end());
    star1 = std::min(star1, Percentile(casualFinals, 20));
  }
  t.star1 = std::max(kUnit, star1 / kUnit * kUnit);
  // Star3 is kept at least two units above Star1 so that Star2 has room between them; otherwise
  // the clamp below would get a low bound above its high one. With 1234 for Star1 and 3480 for the
  // 90th percentile, the stars become 1200, 2350 and 3500.
  t.star3 = std::max(t.star1 + 2 * kUnit, RoundToUnit(Percentile(finals, 90)));
  t.star2 = std::clamp(RoundToUnit((t.star1 + t.star3) / 2), t.star1 + kUnit, t.star3 - kUnit);
  return t;
}

// Works on a copy and hands it over once all three Star lines were found, so a false return leaves
// `source` as it was.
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
      // The key must open the line and be followed by a space and digits alone. A line such as
      // "Star1 abc" is copied unchanged and does not count as found.
      if (line.rfind(key + " ", 0) == 0 && std::regex_match(line.substr(key.size() + 1), number)) {
        line = key + " " + std::to_string(values[i]);
        found[i] = true;
      }
    }
    out += line;
    // A last line without a newline stays without one.
    if (!last) out += '\n';
    start = last ? source.size() : end + 1;
  }
  if (!(found[0] && found[1] && found[2])) return false;
  source = std::move(out);
  return true;
}

// Neighbouring bands share their edge, and Band::Holds includes both ends, so a rate of 0.55 fits
// NORMAL and HARD alike. Apart from EASY, the aim is the middle of the band.
Band WinBand(LevelHardness hardness) {
  switch (hardness) {
    case LevelHardness::EASY:
      return {0.85, 1.00, 0.95};  // above the middle: the first levels are to be won nine times in ten
    case LevelHardness::NORMAL:
      return {0.55, 0.85, 0.70};
    case LevelHardness::HARD:
      return {0.30, 0.55, 0.425};
    case LevelHardness::VERY_HARD:
      return {0.15, 0.30, 0.225};
  }
  // Reached for a value outside the four labels, which is treated as EASY.
  return {0.85, 1.00, 0.95};
}

std::optional<Thresholds> SkillThresholdsFrom(const std::vector<PlayResult>& plays,
                                              const std::vector<PlayResult>& casual) {
  std::optional<Thresholds> t = ThresholdsFrom(plays, casual);
  // Past this point at least one play without an error was won, so the list built below is not
  // empty when its percentiles are taken.
  if (!t) return t;
  std::vector<int> won;
  for (const PlayResult& p : plays)
    if (p.error.empty() && p.won) won.push_back(p.score);
  std::sort(won.begin(), won.end());
  // Star2 at the median of the winning plays' final scores, Star3 where the best fifth of them lie; a
  // score that reaches the threshold earns the star, so each sits at a play's score rounded down.
  const auto at = [&](double p) { return std::max(kUnit, Percentile(won, p) / kUnit * kUnit); };
  // Each star is pushed up if needed to stay a unit above the one before. With Star1 at 1200, a
  // median of 2480 and an 80th percentile of 3120, Star2 becomes 2450 and Star3 becomes 3100 + 50
  // = 3150.
  t->star2 = std::max(t->star1 + kUnit, at(50));
  t->star3 = std::max(t->star2 + kUnit, at(80) + kUnit);
  return t;
}

namespace {

// Splits the text into lines (without their ends) and joins them back.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final newline adds no empty last line: "a\nb\n" and "a\nb" both give two lines. That is why
  // callers note the newline first and pass it to Joined.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      if (start < text.size()) lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines, bool endsWithNewline) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (i + 1 < lines.size() || endsWithNewline) out += '\n';
  }
  return out;
}

// The key has to be the whole line or end at a space, so "Mission" does not match a MissionInfo
// line. Indented keys do not match either.
bool StartsWith(const std::string& line, const std::string& key) {
  return line.rfind(key + " ", 0) == 0 || line == key;
}

// Splits at the first dash, so "10-60" gives 10 and 60, while a negative low leaves nothing before
// the dash and is refused.
bool ReadRange(const std::string& text, double& low, double& high) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  try {
    std::size_t used = 0;
    low = std::stod(text.substr(0, dash), &used);
    // std::stod stops quietly at the first character it cannot use; comparing the length it used
    // refuses text such as "10x-60".
    if (used != dash) return false;
    high = std::stod(text.substr(dash + 1), &used);
    if (used != text.size() - dash - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  return low > 0 && low <= high;
}

std::string Number(double v) {
  // A stream prints 0.5 and 2 where std::to_string would print 0.500000 and 2.000000, which keeps
  // the Tune line short.
  std::ostringstream out;
  out << v;
  return out.str();
}

// The count slots of a MissionInfo line's words: (word index, where its count starts).
std::vector<std::pair<std::size_t, std::size_t>> CountSlots(const std::vector<std::string>& words) {
  std::vector<std::pair<std::size_t, std::size_t>> slots;
  // The first two words are the key and the record class, so members start at the third.
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::size_t eq = words[i].find('=');
    if (eq == std::string::npos) continue;
    const std::string name = words[i].substr(0, eq);
    const std::string value = words[i].substr(eq + 1);
    // The count of a number:count pair starts after the colon. In "collectNumbers1=8:12" the
    // equals sign is at 15 and the slot starts at 18, so the 8 is never scaled.
    if (name.rfind("collectNumbers", 0) == 0 && value.find(':') != std::string::npos)
      slots.push_back({i, eq + 1 + value.find(':') + 1});
    else if (name.size() > 5 && name.compare(name.size() - 5, 5, "Count") == 0)
      slots.push_back({i, eq + 1});
  }
  return slots;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

// A source without a Tune line is no error: it yields the defaults and its present counts as the
// draft. With a Tune line, any word that does not read stops the reading and sets `error`.
std::optional<TuneBounds> ReadBounds(const std::string& source, std::string& error) {
  TuneBounds b;
  bool found = false;
  for (const std::string& line : Lines(source)) {
    if (!StartsWith(line, "Tune")) continue;
    found = true;
    const std::vector<std::string> words = Words(line);
    for (std::size_t i = 1; i < words.size(); ++i) {
      const std::size_t eq = words[i].find('=');
      const std::string name = eq == std::string::npos ? words[i] : words[i].substr(0, eq);
      const std::string value = eq == std::string::npos ? "" : words[i].substr(eq + 1);
      double low = 0, high = 0;
      // A range that fails its check falls through to the last branch, which reports the word.
      // Moves must be whole numbers, and the counts range must contain 1, the draft itself.
      if (name == "moves" && ReadRange(value, low, high) && low == std::floor(low) &&
          high == std::floor(high)) {
        b.movesLow = int(low);
        b.movesHigh = int(high);
      } else if (name == "counts" && ReadRange(value, low, high) && low <= 1.0 && high >= 1.0) {
        b.countsLow = low;
        b.countsHigh = high;
      } else if (name == "draft") {
        std::stringstream list(value);
        for (std::string n; std::getline(list, n, ',');) {
          try {
            std::size_t used = 0;
            const int count = std::stoi(n, &used);
            // Thrown to the handler just below, so that "12x" and a negative count get the same
            // message as text that is no number.
            if (used != n.size() || count < 0) throw std::invalid_argument(n);
            b.draft.push_back(count);
          } catch (const std::exception&) {
            error = "the Tune line's draft takes counts such as 12 or 35,18,11, not " + value;
            return std::nullopt;
          }
        }
      } else {
        error = "the Tune line takes moves=LOW-HIGH, counts=LOW-HIGH (around 1) and draft=COUNTS, not " +
                words[i];
        return std::nullopt;
      }
    }
  }
  if (!found || b.draft.empty()) b.draft = MissionCounts(source);
  return b;
}

// Replaces the first Tune line; without one, the new line goes after Hardness or before Board,
// whichever comes first. A source with none of these is left unchanged.
void WriteBounds(std::string& source, const TuneBounds& b) {
  std::string line = "Tune moves=" + std::to_string(b.movesLow) + "-" + std::to_string(b.movesHigh) +
                     " counts=" + Number(b.countsLow) + "-" + Number(b.countsHigh);
  if (!b.draft.empty()) {
    line += " draft=";
    for (std::size_t i = 0; i < b.draft.size(); ++i) line += (i ? "," : "") + std::to_string(b.draft[i]);
  }
  const bool newline = !source.empty() && source.back() == '\n';
  std::vector<std::string> lines = Lines(source);
  for (std::string& l : lines)
    if (StartsWith(l, "Tune")) {
      l = line;
      source = Joined(lines, newline);
      return;
    }
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (StartsWith(lines[i], "Hardness") || StartsWith(lines[i], "Board")) {
      lines.insert(lines.begin() + std::ptrdiff_t(StartsWith(lines[i], "Board") ? i : i + 1), line);
      source = Joined(lines, newline);
      return;
    }
}

std::vector<int> MissionCounts(const std::string& source) {
  std::vector<int> counts;
  for (const std::string& line : Lines(source)) {
    if (!StartsWith(line, "MissionInfo")) continue;
    const std::vector<std::string> words = Words(line);
    for (const auto& [word, at] : CountSlots(words)) counts.push_back(std::atoi(words[word].c_str() + at));
  }
  return counts;
}

// Scales from the draft and not from the counts now in the text, so repeated calls do not build on
// each other's rounding. A draft of 35 at factor 0.5 gives 18, and a later call at 2 gives 70, not
// 36.
bool ScaleCounts(std::string& source, const std::vector<int>& draft, double factor) {
  const bool newline = !source.empty() && source.back() == '\n';
  std::vector<std::string> lines = Lines(source);
  for (std::string& line : lines) {
    if (!StartsWith(line, "MissionInfo")) continue;
    std::vector<std::string> words = Words(line);
    const auto slots = CountSlots(words);
    // The counts are matched by position alone, so a different number of slots means the draft
    // belongs to another mission line; nothing has been written yet.
    if (slots.size() != draft.size()) return false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const int d = draft[i];
      const int count = d == 0 ? 0 : std::max(1, int(std::lround(d * factor)));
      // A word holds at most one slot, so rewriting it does not shift the offsets of the others.
      words[slots[i].first] = words[slots[i].first].substr(0, slots[i].second) + std::to_string(count);
    }
    line.clear();
    for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
    source = Joined(lines, newline);
    return true;
  }
  // Without a MissionInfo line there is nothing to scale, which is fine if the draft is empty too.
  return draft.empty();
}

bool SetHeader(std::string& source, const std::string& key, int value) {
  const bool newline = !source.empty() && source.back() == '\n';
  std::vector<std::string> lines = Lines(source);
  for (std::string& line : lines)
    if (StartsWith(line, key)) {
      line = key + " " + std::to_string(value);
      source = Joined(lines, newline);
      return true;
    }
  return false;
}

double WonWithin(const std::vector<PlayResult>& plays, int probeMoves, int moves) {
  int runs = 0, won = 0;
  for (const PlayResult& p : plays) {
    if (!p.error.empty()) continue;
    ++runs;
    // A play won with 22 of 60 probe moves left used 38, so it counts for budgets of 38 and more.
    // Lost plays stay in the divisor.
    won += p.won && probeMoves - p.movesLeft <= moves;
  }
  return runs ? double(won) / double(runs) : 0.0;
}

int MovesForAim(const std::vector<PlayResult>& plays, int probeMoves, int low, int high, double aim,
                double& rate) {
  // Bisection on the budget: the share won within it only grows with it.
  int lo = low, hi = high;
  // The top of the range is tried first: if it falls short of the aim, no smaller budget can reach
  // it. Otherwise `hi` always meets the aim in the loop below.
  if (WonWithin(plays, probeMoves, hi) < aim) {
    rate = WonWithin(plays, probeMoves, hi);
    return hi;
  }
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (WonWithin(plays, probeMoves, mid) >= aim)
      hi = mid;
    else
      lo = mid + 1;
  }
  // For plays that needed 20, 25, 30, 35 and 40 moves, bounds 10 to 60 and aim 0.7, the search
  // ends at 35 with a rate of 0.8. The share is taken anew because the last budget tried may be
  // another one.
  rate = WonWithin(plays, probeMoves, lo);
  return lo;
}

}  // namespace velvoria::bot
