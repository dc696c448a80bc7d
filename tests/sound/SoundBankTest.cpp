#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <random>

#include "../support/PipeTrap.h"

namespace velvoria::engine {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the test temp folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    // The random number keeps apart the two folders that one test may hold, and those of test runs
    // going on at the same time.
    path_ = fs::path(testing::TempDir()) / ("velvoria-soundbank-" + std::to_string(std::random_device{}()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    // Taking an error code keeps remove_all from throwing out of the destructor when a file can't
    // be deleted.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and a
  // load right after it sees the whole text. An existing file is overwritten, which is how a test
  // changes a recipe.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }

 private:
  fs::path path_;
};

const char* kTick = R"({"name": "Tick", "type": "effect",
  "layers": [{"wave": "sine", "freq": 900, "env": {"attack": 0.001, "decay": 0.05, "sustain": 0}}]})";
// One bar of 4 beats at 240 beats a minute lasts a second, which keeps the repeated renderings
// quick.
const char* kLoop = R"({"name": "Loop", "type": "music", "tempo": 240, "beatsPerBar": 4,
  "instruments": {"lead": {"wave": "triangle"}},
  "sections": {"A": {"bars": 1, "parts": [{"instrument": "lead", "notes": "C5 E5 G5 C6"}]}},
  "form": ["A"]})";

TEST(SoundBank, RendersEveryGoodRecipeAndReportsTheBadOnes) {
  TempFolder dir;
  dir.Write("Tick.json", kTick);
  dir.Write("Loop.json", kLoop);
  dir.Write("Broken.json", R"({"name": "Broken", "type": "effect", "layers": [{"wave": "kazoo"}]})");
  // Same recipe name as in Tick.json under another file name: clips are told apart by the name
  // inside the recipe. One of the two is kept, so with Loop the count of rendered clips is 2.
  dir.Write("Again.json", std::string(kTick));
  dir.Write("notes.txt", "not a recipe");
  SoundBank::LoadReport report;
  SoundBank bank = SoundBank::LoadFolder(dir.Path(), report);
  EXPECT_EQ(report.rendered, 2);
  // The errors are checked by position, which needs a steady order of files. In order of name,
  // Again.json takes the name Tick, Broken.json fails, and Tick.json comes last as the duplicate.
  // The text file counts neither as a clip nor as an error.
  ASSERT_EQ(report.errors.size(), 2u);
  EXPECT_NE(report.errors[0].find("Broken.json"), std::string::npos) << report.errors[0];
  EXPECT_NE(report.errors[0].find("wave"), std::string::npos) << report.errors[0];
  EXPECT_NE(report.errors[1].find("a second recipe named Tick"), std::string::npos) << report.errors[1];
  ASSERT_TRUE(bank.Get("Tick"));
  ASSERT_TRUE(bank.Get("Loop"));
  EXPECT_TRUE(bank.Get("Loop")->Loops());
  EXPECT_EQ(bank.Get("Nothing"), nullptr);
}

// What sits in a recipe's place without being one: a link to /dev/zero (read without end, it ran out of
// memory), a named pipe (waited on for ever) and a folder. Each is reported by its name and kind and
// skipped; the good recipe beside them still plays.
TEST(SoundBank, RecipesThatAreNoRegularFilesAreReportedNotRead) {
  TempFolder dir;
  dir.Write("Tick.json", kTick);
  fs::create_symlink("/dev/zero", dir.Path() / "Zero.json");
  velvoria::test_support::PipeTrap pipe(dir.Path() / "Pipe.json");
  ASSERT_TRUE(pipe.Made());
  fs::create_directory(dir.Path() / "Folder.json");
  SoundBank::LoadReport report;
  SoundBank bank = SoundBank::LoadFolder(dir.Path(), report);
  EXPECT_EQ(pipe.Opened(), 0) << "the pipe is never opened";
  EXPECT_TRUE(bank.Get("Tick"));
  EXPECT_EQ(report.rendered, 1);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Folder.json", "is a folder, not a file"},
      {"Pipe.json", "is a named pipe, not a regular file"},
      {"Zero.json", "is a device, not a regular file"}};
  ASSERT_EQ(report.errors.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(report.errors[i], expected[i].first + ": " + expected[i].second);
}

// A named pipe in place of a cached clip (an effect's or a track's) held the sound worker, and so the
// start and the quit, for ever. It is passed over: the clip is rendered anew and its file rewritten as
// a regular one, which the next start reads.
TEST(SoundBank, APipeInPlaceOfACachedClipIsRenderedAgainNotWaitedOn) {
  TempFolder dir, cache;
  dir.Write("Tick.json", kTick);
  dir.Write("Loop.json", kLoop);
  for (const bool stream : {false, true}) {
    SCOPED_TRACE(stream ? "streamed" : "read into memory");
    SoundBank::Options options;
    options.cacheFolder = cache.Path();
    options.streamMusic = stream;
    options.effectsWhenPlayed = true;
    SoundBank::LoadReport first;
    SoundBank::LoadFolder(dir.Path(), first, options);
    std::vector<fs::path> files(fs::directory_iterator(cache.Path()), fs::directory_iterator());
    ASSERT_EQ(files.size(), 2u);
    {
      velvoria::test_support::PipeTrap tick(files[0]), loop(files[1]);
      ASSERT_TRUE(tick.Made() && loop.Made());
      SoundBank::LoadReport again;
      SoundBank bank = SoundBank::LoadFolder(dir.Path(), again, options);
      EXPECT_EQ(tick.Opened() + loop.Opened(), 0) << "no pipe is opened";
      EXPECT_EQ(again.rendered, 2);
      EXPECT_TRUE(bank.Get("Tick") && bank.Get("Loop"));
    }
    for (const fs::path& file : files) EXPECT_TRUE(fs::is_regular_file(file)) << file;
    SoundBank::LoadReport third;
    SoundBank::LoadFolder(dir.Path(), third, options);
    EXPECT_EQ(third.fromCache, 2);
  }
}

TEST(SoundBank, AMissingFolderGivesAnEmptyBankAndOneError) {
  SoundBank::LoadReport report;
  SoundBank bank = SoundBank::LoadFolder("/no/such/folder/for/sounds", report);
  EXPECT_TRUE(bank.Clips().empty());
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].find("no such folder"), std::string::npos);
}

TEST(SoundBank, ReusesCachedMusicAndRendersAgainWhenTheCacheIsDamagedOrStale) {
  TempFolder dir, cache;
  dir.Write("Loop.json", kLoop);
  SoundBank::Options options;
  options.cacheFolder = cache.Path();

  SoundBank::LoadReport first;
  // The bank is a temporary and is gone after this statement; the clip reference copied out of it
  // is what the later loads are compared with.
  auto original = SoundBank::LoadFolder(dir.Path(), first, options).Get("Loop");
  EXPECT_EQ(first.rendered, 1);
  // A default-made directory iterator is the end mark, so this pair collects everything in the
  // cache folder, stray temporary files included.
  std::vector<fs::path> files(fs::directory_iterator(cache.Path()), fs::directory_iterator());
  ASSERT_EQ(files.size(), 1u);

  SoundBank::LoadReport second;
  auto cached = SoundBank::LoadFolder(dir.Path(), second, options).Get("Loop");
  EXPECT_EQ(second.fromCache, 1);
  EXPECT_EQ(second.rendered, 0);
  ASSERT_TRUE(cached);
  // Exact equality: a trip through the cache file must not change a single sample.
  EXPECT_EQ(cached->Samples(), original->Samples());
  EXPECT_TRUE(cached->Loops());

  // A cut-off cache file is not trusted.
  fs::resize_file(files[0], fs::file_size(files[0]) / 2);
  SoundBank::LoadReport third;
  auto rerendered = SoundBank::LoadFolder(dir.Path(), third, options).Get("Loop");
  EXPECT_EQ(third.rendered, 1);
  EXPECT_EQ(rerendered->Samples(), original->Samples());

  // A changed recipe renders anew, and the old rendering is cleared away.
  dir.Write("Loop.json", std::string(kLoop).replace(std::string(kLoop).find("C6"), 2, "D6"));
  SoundBank::LoadReport fourth;
  SoundBank::LoadFolder(dir.Path(), fourth, options);
  EXPECT_EQ(fourth.rendered, 1);
  std::vector<fs::path> after(fs::directory_iterator(cache.Path()), fs::directory_iterator());
  ASSERT_EQ(after.size(), 1u);
  // The new rendering has another file name, so the name must depend on what the recipe says and
  // not just on Loop. That is how a stale file is told from a current one.
  EXPECT_NE(after[0], files[0]);
}

// Effects too are rendered into the cache and left there until played: the bank holds none of their
// samples, the files hold what rendering in memory gives, a second start renders nothing, and a
// damaged file is rendered again.
TEST(SoundBank, EffectsWaitInTheirCachedFilesUntilPlayed) {
  TempFolder dir, cache;
  dir.Write("Tick.json", kTick);
  dir.Write("Loop.json", kLoop);
  SoundBank::Options options;
  options.cacheFolder = cache.Path();
  options.streamMusic = true;
  options.effectsWhenPlayed = true;
  SoundBank::LoadReport first;
  ClipRef tick = SoundBank::LoadFolder(dir.Path(), first, options).Get("Tick");
  EXPECT_EQ(first.rendered, 2);
  ASSERT_TRUE(tick);
  // Waiting to be read when played and being streamed are two separate states; with both options
  // on, the effect gets just the first.
  EXPECT_TRUE(tick->ReadWhenPlayed());
  EXPECT_FALSE(tick->Streamed());
  EXPECT_FALSE(tick->Loops());
  EXPECT_TRUE(tick->Samples().empty()) << "nothing of the effect in memory";
  // Default options name no cache folder, so this load renders in memory and gives the reference
  // samples.
  SoundBank::LoadReport plain;
  ClipRef inMemory = SoundBank::LoadFolder(dir.Path(), plain).Get("Tick");
  ASSERT_TRUE(inMemory);
  EXPECT_EQ(tick->Frames(), inMemory->Frames());
  // FloatSamples gives the whole effect although Samples is empty, so the comparison covers what
  // was written to the file.
  EXPECT_EQ(tick->FloatSamples(), inMemory->FloatSamples());

  SoundBank::LoadReport second;
  EXPECT_EQ(SoundBank::LoadFolder(dir.Path(), second, options).Get("Tick")->StreamFile(), tick->StreamFile());
  EXPECT_EQ(second.rendered, 0);
  EXPECT_EQ(second.fromCache, 2);

  // The path stays valid while the content is cut to 30 bytes. Just one of the two recipes is then
  // rendered, so the intact file of Loop is still used.
  fs::resize_file(tick->StreamFile(), 30);
  SoundBank::LoadReport third;
  ClipRef again = SoundBank::LoadFolder(dir.Path(), third, options).Get("Tick");
  EXPECT_EQ(third.rendered, 1);
  EXPECT_EQ(again->FloatSamples(), inMemory->FloatSamples());
  std::vector<fs::path> files(fs::directory_iterator(cache.Path()), fs::directory_iterator());
  EXPECT_EQ(files.size(), 2u) << "no left-overs of the rendering";
}

// A track longer than the renderer's block, with an echo and a reverb whose ring-out folds onto the
// start: streamed, it lives only in its cached file, whose samples are those of the track rendered in
// memory (to the last bit but for the rounding of the means, one step of 16 bits at most).
const char* kLongLoop = R"({"name": "Long", "type": "music", "tempo": 120, "beatsPerBar": 4,
  "delay": {"beats": 0.75, "feedback": 0.4, "mix": 0.3}, "reverb": {"size": 0.7, "damp": 0.3, "mix": 0.8},
  "instruments": {"lead": {"wave": "triangle", "delay": 0.5, "reverb": 0.6},
                  "pad": {"wave": "sine", "reverb": 0.8}},
  "sections": {"A": {"bars": 2, "parts": [{"instrument": "lead", "notes": "C5 E5 G5 C6 B5 G5 E5 D5"},
                                          {"instrument": "pad", "notes": "C3 G3"}]}},
  "form": ["A", "A"]})";

TEST(SoundBank, StreamedMusicStaysInItsFileWithTheSamplesRenderedInMemory) {
  TempFolder dir, cache;
  dir.Write("Long.json", kLongLoop);
  dir.Write("Tick.json", kTick);
  SoundBank::Options options;
  options.cacheFolder = cache.Path();
  options.streamMusic = true;
  SoundBank::LoadReport report;
  SoundBank streamed = SoundBank::LoadFolder(dir.Path(), report, options);
  // The message is built only when the check fails, so errors[0] is not read while the list is
  // empty.
  ASSERT_TRUE(report.errors.empty()) << report.errors[0];
  ClipRef music = streamed.Get("Long");
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->Streamed());
  EXPECT_TRUE(music->Samples().empty()) << "nothing of the track in memory";
  EXPECT_TRUE(music->Loops());
  EXPECT_FALSE(streamed.Get("Tick")->Streamed()) << "effects stay in memory";

  SoundBank::LoadReport whole;
  ClipRef inMemory = SoundBank::LoadFolder(dir.Path(), whole).Get("Long");
  ASSERT_TRUE(inMemory);
  ASSERT_EQ(music->Frames(), inMemory->Frames());
  // Two passes of a section of 2 bars make 16 beats, which at 120 beats a minute last 8 seconds.
  // The ring-out is folded in and adds no length.
  EXPECT_GT(music->Seconds(), 7.9);
  const std::vector<float> a = music->FloatSamples(), b = inMemory->FloatSamples();
  ASSERT_EQ(a.size(), b.size());
  float worst = 0.0f, loudest = 0.0f;
  for (std::size_t i = 0; i < a.size(); ++i) {
    worst = std::max(worst, std::fabs(a[i] - b[i]));
    loudest = std::max(loudest, std::fabs(b[i]));
  }
  // One 16-bit step is 1 / 32767; the extra half step leaves room for float rounding in the
  // comparison.
  EXPECT_LE(worst, 1.5f / 32767.0f);
  // Without this, two silent renderings would agree perfectly and pass.
  EXPECT_GT(loudest, 0.1f);

  // A second start streams the same file without rendering.
  SoundBank::LoadReport again;
  ClipRef cached = SoundBank::LoadFolder(dir.Path(), again, options).Get("Long");
  EXPECT_EQ(again.fromCache, 1);
  EXPECT_EQ(cached->StreamFile(), music->StreamFile());
  std::vector<fs::path> files(fs::directory_iterator(cache.Path()), fs::directory_iterator());
  // The one file is the music. The effect is rendered in memory on each of these loads, which is
  // also why fromCache is 1 and not 2.
  EXPECT_EQ(files.size(), 1u) << "no left-overs of the rendering";
}

// Under the most permissive umask the cache's folders are 0700 and its music and effect files 0600, so
// no other local user can swap a track the game streams.
TEST(SoundBank, TheCacheFoldersAndFilesArePrivateToThePlayer) {
  TempFolder dir, cache;
  dir.Write("Tick.json", kTick);
  dir.Write("Loop.json", kLoop);
  const mode_t saved = ::umask(0);
  SoundBank::Options options;
  options.cacheFolder = cache.Path() / "velvoria" / "sounds";
  options.effectsWhenPlayed = true;
  SoundBank::LoadReport report;
  SoundBank::LoadFolder(dir.Path(), report, options);
  ::umask(saved);
  EXPECT_EQ(report.rendered, 2);
  auto mode = [](const fs::path& p) { return unsigned(fs::status(p).permissions()); };
  EXPECT_EQ(mode(cache.Path() / "velvoria"), 0700u);
  EXPECT_EQ(mode(options.cacheFolder), 0700u);
  std::vector<fs::path> files(fs::directory_iterator(options.cacheFolder), fs::directory_iterator());
  ASSERT_EQ(files.size(), 2u) << "the track and the effect";
  for (const fs::path& file : files) EXPECT_EQ(mode(file), 0600u) << file;
}

}  // namespace
}  // namespace velvoria::engine
