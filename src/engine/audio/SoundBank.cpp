#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/FileRead.h"
#include "engine/audio/SoundRenderer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/PrivateFiles.h"

namespace velvoria::engine {

namespace {

// Our recipes are a few kilobytes (the longest, a music track, under 7 KB).
constexpr std::size_t kMaxRecipeBytes = std::size_t(1) << 20;

struct Job {
  std::filesystem::path file;
  std::string text;
  std::optional<synth::SoundRecipe> recipe;
  double cost = 0.0;  // seconds of music, to start the longest first
  std::filesystem::path cacheFile;
  ClipRef clip;
  bool cached = false;
};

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

// The frames of a cached track: a 16-bit stereo WAV file at the renderer's rate whose header is the
// one we write and whose size is what the header says; none for anything else (a file cut short by a
// crash, another format, a foreign file).
std::optional<std::int64_t> CachedFrames(const std::filesystem::path& file) {
  // Only a regular file, opened without waiting: a pipe in a cached clip's place would hold the worker
  // (and the quit that waits for it) for ever; it is rendered anew and replaced instead.
  const int fd = OpenRegularFile(file);
  if (fd < 0) return std::nullopt;
  std::vector<std::uint8_t> header(44);
  std::size_t got = 0;
  while (got < header.size()) {
    const ssize_t n = ::read(fd, header.data() + got, header.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += std::size_t(n);
  }
  struct stat info {};
  const bool sized = ::fstat(fd, &info) == 0;
  ::close(fd);
  if (got != header.size() || !sized) return std::nullopt;
  const std::uint32_t dataBytes = std::uint32_t(header[40]) | std::uint32_t(header[41]) << 8 |
                                  std::uint32_t(header[42]) << 16 | std::uint32_t(header[43]) << 24;
  const std::uint32_t frames = dataBytes / (AudioClip::kChannels * 2);
  if (frames == 0 || header != WavHeader(frames, synth::kSampleRate)) return std::nullopt;
  if (static_cast<std::uintmax_t>(info.st_size) != 44u + dataBytes) return std::nullopt;
  return std::int64_t(frames);
}

// A temporary file's suffix of this process's own, so that two first starts at once never write into
// the same file (one would rename the other's half-written file into place).
std::string TemporarySuffix(const char* kind) {
  return std::string(kind) + "-" + std::to_string(::getpid());
}

// Older renderings of the same track (and their left-overs) are of no more use.
void RemoveOlderRenderings(const std::filesystem::path& file, const std::string& name) {
  const std::string prefix = name + "-";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    const std::string other = entry.path().filename().string();
    if (entry.path() != file && other.rfind(prefix, 0) == 0) std::filesystem::remove(entry.path(), ec);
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
    // Through the bounded reader: a link to /dev/zero or a pipe named like a recipe is refused, not
    // read without end or waited on.
    FileReadError readError;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(file, &readError, kMaxRecipeBytes);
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
    const auto* music = std::get_if<synth::MusicRecipe>(&*job.recipe);
    if (music) job.cost = music->Seconds();
    if (!options.cacheFolder.empty() && (music || options.effectsWhenPlayed)) {
      const std::string name = std::visit([](const auto& r) { return r.name; }, *job.recipe);
      std::string key = job.text + "|renderer " + std::to_string(synth::kRendererVersion) + "|rate " +
                        std::to_string(synth::kSampleRate);
      job.cacheFile = options.cacheFolder / (name + "-" + Hex(Fnv64(key)) + ".wav");
    }
    jobs.push_back(std::move(job));
  }
  std::sort(jobs.begin(), jobs.end(),
            [](const Job& a, const Job& b) { return a.cost != b.cost ? a.cost > b.cost : a.file < b.file; });

  // Each thread takes the next job until none is left; clips are independent of each other.
  std::atomic<std::size_t> next{0};
  auto make = [&](Job& job) {
    const std::string name = std::visit([](const auto& r) { return r.name; }, *job.recipe);
    if (!job.cacheFile.empty() && std::holds_alternative<synth::EffectRecipe>(*job.recipe)) {
      // An effect: rendered into its cached file when there is none, then left there until played.
      std::optional<std::int64_t> frames = CachedFrames(job.cacheFile);
      job.cached = frames.has_value();
      if (!frames) {
        job.clip = synth::RenderRecipe(*job.recipe);
        std::filesystem::path temporary = job.cacheFile;
        temporary += TemporarySuffix(".part");
        std::error_code ec;
        std::string error;
        CreatePrivateFolders(job.cacheFile.parent_path(), ec);
        // Made private first: the writer truncates it and keeps its mode.
        std::filesystem::remove(temporary, ec);
        EnsurePrivateFile(temporary);
        if (WriteWav(*job.clip, temporary, error)) std::filesystem::rename(temporary, job.cacheFile, ec);
        std::filesystem::remove(temporary, ec);
        frames = CachedFrames(job.cacheFile);
        if (frames) RemoveOlderRenderings(job.cacheFile, name);
      }
      // A cache that cannot be written or read keeps the effect in memory, as without one.
      if (frames)
        job.clip = std::make_shared<AudioClip>(name, synth::kSampleRate, job.cacheFile, *frames, false,
                                               AudioClip::InFile::ReadWhenPlayed);
      if (job.clip) return;
      job.cached = false;
    } else if (!job.cacheFile.empty()) {
      // Music: from its cached file, rendered into it in blocks first when there is none.
      std::optional<std::int64_t> frames = CachedFrames(job.cacheFile);
      job.cached = frames.has_value();
      if (!frames) {
        std::error_code ec;
        CreatePrivateFolders(job.cacheFile.parent_path(), ec);
        if (synth::RenderMusicToFile(std::get<synth::MusicRecipe>(*job.recipe), job.cacheFile)) {
          frames = CachedFrames(job.cacheFile);
          RemoveOlderRenderings(job.cacheFile, name);
        }
      }
      if (frames && options.streamMusic) {
        job.clip = std::make_shared<AudioClip>(name, synth::kSampleRate, job.cacheFile, *frames, true);
      } else if (frames) {
        std::string error;
        if (std::optional<AudioClip> read = ReadWav(job.cacheFile, error))
          job.clip = std::make_shared<AudioClip>(name, synth::kSampleRate, read->Samples(), true);
      }
      if (job.clip) return;
      job.cached = false;  // the cache cannot be written or read: rendered in memory as without one
    }
    job.clip = synth::RenderRecipe(*job.recipe);
  };
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      make(jobs[i]);
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
      // A worker's allocator keeps what a rendering freed; what is free goes back to the system (not
      // under the address sanitizer, whose allocator is not glibc's).
      if (!jobs[i].cached) malloc_trim(0);
#endif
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
