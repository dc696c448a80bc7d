/*
 * Keeps the daily level and its results in the profile through GameStore. The level goes through
 * LevelCodec and is held as hex text beside its date's number; reading takes the same steps
 * backwards and gives none as soon as one fails. Score and stars are stored per date number, while
 * the streak is counted from the stars each time.
 */
#include "game/daily/DailyResults.h"

#include <algorithm>

#include "game/model/LevelCodec.h"

namespace velvoria {

namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr int kLongestStreak = 366;

std::string HexText(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 15]);
  }
  return text;
}

// Takes only what HexText writes, an even length of lower-case digits: "3f" gives 3 * 16 + 15 =
// 63, "3F" gives none. Empty text gives an empty list, which KeptLevel turns away itself.
std::optional<std::vector<std::uint8_t>> HexBytes(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(std::uint8_t(high * 16 + low));
  }
  return bytes;
}

}  // namespace

std::optional<LevelInfo> DailyResults::KeptLevel(const DailyDate& date) const {
  if (store_.ReadInt(StoreKeys::DailyLevelDate) != date.Number()) return std::nullopt;
  const auto bytes = HexBytes(store_.ReadText(StoreKeys::DailyLevelRecord));
  if (!bytes || bytes->empty()) return std::nullopt;
  auto decoded = LevelCodec::Decode(*bytes);
  if (!decoded) return std::nullopt;
  return std::move(decoded.Value());
}

bool DailyResults::Keep(const DailyDate& date, const LevelInfo& info) const {
  auto bytes = LevelCodec::Encode(info);
  // Encoded before the commit, so a failure leaves the level kept so far untouched.
  if (!bytes) return false;
  store_.Commit([&] {
    store_.WriteText(StoreKeys::DailyLevelRecord, HexText(bytes.Value()));
    store_.WriteInt(StoreKeys::DailyLevelDate, date.Number());
  });
  return true;
}

int DailyResults::Score(const DailyDate& date) const {
  return store_.ReadInt(StoreKeys::DailyScore, date.Number());
}

int DailyResults::Stars(const DailyDate& date) const {
  return store_.ReadInt(StoreKeys::DailyStars, date.Number());
}

void DailyResults::StoreResult(const DailyDate& date, int score, int stars) const {
  stars = std::clamp(stars, 1, 3);
  score = std::max(score, 0);
  const int number = date.Number();
  store_.Commit([&] {
    const int storedScore = Score(date);
    const int storedStars = Stars(date);
    // Score and stars are compared apart: with 900 and 2 stars stored, a play of 700 with 3 stars
    // leaves 900 and 3.
    if (score > storedScore) store_.WriteInt(StoreKeys::DailyScore, number, score);
    if (stars > storedStars) store_.WriteInt(StoreKeys::DailyStars, number, stars);
  });
}

int DailyResults::Streak(const DailyDate& today) const {
  // With the three days before today won, the count is 3 until today is won and 4 after.
  DailyDate day = Stars(today) > 0 ? today : today.Previous();
  int streak = 0;
  while (streak < kLongestStreak && Stars(day) > 0) {
    ++streak;
    day = day.Previous();
  }
  return streak;
}

}  // namespace velvoria
