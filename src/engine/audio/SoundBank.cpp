#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/assets/FileRead.h"
#include "engine/audio/SoundRenderer.h"

namespace velvoria::engine {

namespace {

struct Job {
  std::filesystem::path file;
  std::string text;
  std::optional<synth::SoundRecipe> recipe;
  double cost = 0.0;  // seconds of music, to start the longest first
  std::filesystem::path cacheFile;
  ClipRef clip;
  bool cached = false;
};

constexpr char kCacheMagic[8] = {'V', 'L', 'V', 'P', 'C', 'M', '1', '\0'};

std::uint64_t Fnv64(std::string_view text, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string Hex(std::uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[std::size_t(i)] = digits[v & 15];
  return s;
}

// A cached clip: magic, sample rate, loop flag, frame count, then the 16-bit samples. Read through the
// game's bounded read (regular files only), up to the largest clip the header may announce.
ClipRef ReadCache(const std::filesystem::path& file, const std::string& name) {
  constexpr std::size_t kHeaderBytes = 24;
  constexpr std::uint64_t kMaxFrames = 1ull << 28;
  const auto bytes =
      ReadWholeFile(file, nullptr, kHeaderBytes + std::size_t(kMaxFrames) * AudioClip::kChannels * 2);
  if (!bytes || bytes->size() < kHeaderBytes) return nullptr;
  std::uint32_t rate = 0, loops = 0;
  std::uint64_t frames = 0;
  std::memcpy(&rate, bytes->data() + 8, 4);
  std::memcpy(&loops, bytes->data() + 12, 4);
  std::memcpy(&frames, bytes->data() + 16, 8);
  if (std::memcmp(bytes->data(), kCacheMagic, 8) != 0 || rate == 0 || frames == 0 || frames > kMaxFrames)
    return nullptr;
  std::vector<std::int16_t> samples(std::size_t(frames) * AudioClip::kChannels);
  if (bytes->size() != kHeaderBytes + samples.size() * sizeof(std::int16_t)) return nullptr;
  std::memcpy(samples.data(), bytes->data() + kHeaderBytes, samples.size() * sizeof(std::int16_t));
  return std::make_shared<AudioClip>(name, int(rate), std::move(samples), loops != 0);
}

void WriteCache(const std::filesystem::path& file, const AudioClip& clip) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temp = file.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary);
    if (!out) return;
    std::uint32_t rate = std::uint32_t(clip.SampleRate()), loops = clip.Loops() ? 1u : 0u;
    std::uint64_t frames = std::uint64_t(clip.Frames());
    out.write(kCacheMagic, 8);
    out.write(reinterpret_cast<const char*>(&rate), 4);
    out.write(reinterpret_cast<const char*>(&loops), 4);
    out.write(reinterpret_cast<const char*>(&frames), 8);
    out.write(reinterpret_cast<const char*>(clip.Samples().data()),
              std::streamsize(clip.Samples().size() * sizeof(std::int16_t)));
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  // Renamed into place whole, so a reader never sees half a file.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return;
  }
  // Older renderings of the same track are of no more use.
  const std::string prefix = clip.Name() + "-";
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    const std::string other = entry.path().filename().string();
    if (entry.path() != file && other.rfind(prefix, 0) == 0 && entry.path().extension() == ".pcm")
      std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace

std::filesystem::path SoundBank::DefaultCacheFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "velvoria" / "sounds";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / "velvoria" / "sounds";
  return {};
}

SoundBank SoundBank::LoadFolder(const std::filesystem::path& folder, LoadReport& report,
                                const Options& options) {
  SoundBank bank;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    report.errors.push_back(folder.string() + ": no such folder");
    return bank;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  std::vector<Job> jobs;
  for (const auto& file : files) {
    FileReadError readError;
    const auto bytes = ReadWholeFile(file, &readError);
    if (!bytes) {
      report.errors.push_back(file.filename().string() + ": " + readError.reason);
      continue;
    }
    Job job;
    job.file = file;
    job.text.assign(bytes->begin(), bytes->end());
    std::string error;
    job.recipe = synth::ParseSoundRecipe(job.text, error);
    if (!job.recipe) {
      report.errors.push_back(file.filename().string() + ": " + error);
      continue;
    }
    if (const auto* music = std::get_if<synth::MusicRecipe>(&*job.recipe)) {
      job.cost = music->Seconds();
      if (!options.cacheFolder.empty()) {
        std::string key = job.text + "|renderer " + std::to_string(synth::kRendererVersion) + "|rate " +
                          std::to_string(synth::kSampleRate);
        job.cacheFile = options.cacheFolder / (music->name + "-" + Hex(Fnv64(key)) + ".pcm");
      }
    }
    jobs.push_back(std::move(job));
  }
  std::sort(jobs.begin(), jobs.end(),
            [](const Job& a, const Job& b) { return a.cost != b.cost ? a.cost > b.cost : a.file < b.file; });

  // Each thread takes the next job until none is left; clips are independent of each other.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      Job& job = jobs[i];
      const std::string name = std::visit([](const auto& r) { return r.name; }, *job.recipe);
      if (!job.cacheFile.empty()) job.clip = ReadCache(job.cacheFile, name);
      job.cached = job.clip != nullptr;
      if (!job.clip) {
        job.clip = synth::RenderRecipe(*job.recipe);
        if (!job.cacheFile.empty()) WriteCache(job.cacheFile, *job.clip);
      }
    }
  };
  unsigned n = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  n = std::max(1u, std::min<unsigned>(n, unsigned(jobs.size())));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < n; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  for (auto& job : jobs) {
    if (bank.clips_.count(job.clip->Name())) {
      report.errors.push_back(job.file.filename().string() + ": a second recipe named " + job.clip->Name());
      continue;
    }
    report.rendered += job.cached ? 0 : 1;
    report.fromCache += job.cached ? 1 : 0;
    bank.Add(std::move(job.clip));
  }
  return bank;
}

ClipRef SoundBank::Get(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

void SoundBank::Add(ClipRef clip) {
  if (clip) clips_[clip->Name()] = std::move(clip);
}

}  // namespace velvoria::engine
