/*
 * Drives the sound manager inside a small world whose scenes, settings store, clip bank and clock
 * belong to the fixture, so no files or real time are needed except in the resource folder test. A
 * test writes any stored settings first, then loads the start scene, which creates the manager,
 * and steps frame by frame. The manager is reached through its static instance, and its two
 * sources show what was applied: volume, mute, current clip and whether it plays. Order matters
 * throughout, because a scene becomes active at the end of one frame and its music starts in the
 * next.
 */
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/ResourceLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/model/SceneIndexes.h"

namespace velvoria {
namespace {

using engine::AudioClip;

// A bank with a quiet tone for every clip field: music long enough to still be playing when checked.
engine::SoundBank TestBank() {
  engine::SoundBank bank;
  const auto& names = SoundManager::ClipNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The names list the effects first, so from kEffectClipCount on they are music.
    const bool music = i >= SoundManager::kEffectClipCount;
    // Two floats a frame: a music clip of 3 seconds takes 3 * 44100 * 2 = 264600 of them, an
    // effect of one second 88200.
    std::vector<float> s(std::size_t((music ? 3.0 : 1.0) * 44100) * 2);
    for (std::size_t f = 0; f < s.size() / 2; ++f)
      s[2 * f] = s[2 * f + 1] = 0.05f * std::sin(float(f) * 0.03f);
    // The last argument marks the clip as looping, which just the music clips are.
    bank.Add(std::make_shared<AudioClip>(std::string(names[i]), 44100, s, music));
  }
  return bank;
}

// An index for which the manager has no music.
constexpr int kOtherScene = 3;

// Builds a world with four scenes but loads none, so a test can still change the store or take it
// away before the manager reads it.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    // The world gets a plain pointer; the store stays the fixture's own.
    world.GetServices().store = &store;
    auto& scenes = world.Scenes();
    // The start scene holds the manager; the map scene holds another, as a scene opened on its own would.
    scenes.Register(SceneIndexes::Start, "Start",
                    [this](engine::Node& root) { root.AddChild<SoundManager>(&bank); });
    scenes.Register(SceneIndexes::Map, "Map",
                    [this](engine::Node& root) { duplicate = &root.AddChild<SoundManager>(&bank); });
    scenes.Register(SceneIndexes::Game, "Game", [](engine::Node&) {});
    scenes.Register(kOtherScene, "Other", [](engine::Node&) {});
  }

  // The manual clock supplies the time of each frame, so the tests don't depend on how fast they
  // run.
  void Frame() { world.Step(clock.NextFrameTicks()); }
  // Loads a scene; it becomes active at the end of this frame.
  void Load(int index) {
    world.Scenes().LoadScene(index);
    Frame();
  }
  // Two frames are needed: the first activates the start scene and creates the manager, the second
  // starts the scene's music. Tests that use this begin with waterfall already current.
  SoundManager& Start() {
    Load(SceneIndexes::Start);
    Frame();
    EXPECT_NE(SoundManager::Instance, nullptr);
    return *SoundManager::Instance;
  }
  const SoundManager::Clip& Playing() const { return SoundManager::Instance->musicSource->Clip(); }

  engine::SettingsStore store;  // in memory
  engine::SoundBank bank = TestBank();
  engine::ManualClock clock;
  SoundManager* duplicate = nullptr;
  // Declared last so that it is destroyed first, while the store and the bank its services and
  // nodes point to still exist.
  engine::World world;
};

TEST_F(SoundManagerTest, AFreshInstallHasEffectsAndMusicOnAtTheirDefaultVolumes) {
  SoundManager& sound = Start();
  EXPECT_TRUE(sound.SoundOn());
  EXPECT_TRUE(sound.MusicOn());
  EXPECT_FLOAT_EQ(sound.SoundVolume(), 0.8f);
  EXPECT_FLOAT_EQ(sound.MusicVolume(), 0.4f);
  ASSERT_NE(sound.soundSource, nullptr);
  ASSERT_NE(sound.musicSource, nullptr);
  EXPECT_FALSE(sound.soundSource->Mute());
  EXPECT_FALSE(sound.musicSource->Mute());
  EXPECT_FLOAT_EQ(sound.soundSource->Volume(), 0.8f);
  EXPECT_FLOAT_EQ(sound.musicSource->Volume(), 0.4f);
  EXPECT_FALSE(store.HasKey("SoundOn"));  // read, not written, until the player changes them
}

TEST_F(SoundManagerTest, ReadsTheStoredSettingsAndAppliesThemToTheSources) {
  // The settings go in before Start, since the manager takes them over as it comes up.
  store.SetInt("SoundOn", 0);
  store.SetInt("MusicOn", 0);
  store.SetFloat("SoundVolume", 0.3f);
  store.SetFloat("MusicVolume", 0.6f);
  SoundManager& sound = Start();
  EXPECT_FALSE(sound.SoundOn());
  EXPECT_FALSE(sound.MusicOn());
  EXPECT_TRUE(sound.soundSource->Mute());
  EXPECT_TRUE(sound.musicSource->Mute());
  EXPECT_FLOAT_EQ(sound.soundSource->Volume(), 0.3f);
  EXPECT_FLOAT_EQ(sound.musicSource->Volume(), 0.6f);
  // Music is off, so the start scene's tune plays muted.
  EXPECT_EQ(Playing(), sound.waterfall);
  EXPECT_TRUE(sound.musicSource->IsPlaying());
}

TEST_F(SoundManagerTest, StoredVolumesOutOfRangeAreBroughtIntoIt) {
  // Volumes lie between 0 and 1, so 7 becomes 1 and -3 becomes 0.
  store.SetFloat("SoundVolume", 7.0f);
  store.SetFloat("MusicVolume", -3.0f);
  store.SetInt("SoundOn", 5);  // any value but 0 is on
  SoundManager& sound = Start();
  EXPECT_FLOAT_EQ(sound.SoundVolume(), 1.0f);
  EXPECT_FLOAT_EQ(sound.MusicVolume(), 0.0f);
  EXPECT_TRUE(sound.SoundOn());
}

TEST_F(SoundManagerTest, VolumesAreClampedAppliedAndSavedAtOnce) {
  SoundManager& sound = Start();
  struct Case {
    float set, stored;
  } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.55f, 0.55f}};
  for (const auto& c : cases) {
    sound.SetSoundVolume(c.set);
    sound.SetMusicVolume(c.set);
    EXPECT_FLOAT_EQ(sound.SoundVolume(), c.stored) << c.set;
    // The fallback of -1 can't be a clamped volume, so a key that was never written fails the
    // check instead of passing by chance.
    EXPECT_FLOAT_EQ(store.GetFloat("SoundVolume", -1.0f), c.stored) << c.set;
    EXPECT_FLOAT_EQ(store.GetFloat("MusicVolume", -1.0f), c.stored) << c.set;
    EXPECT_FLOAT_EQ(sound.soundSource->Volume(), c.stored) << c.set;
    EXPECT_FLOAT_EQ(sound.musicSource->Volume(), c.stored) << c.set;
  }
  // NaN compares false with both limits, so clamping alone would let it through. The 0.55 expected
  // next is what the last case of the table left behind.
  sound.SetSoundVolume(NAN);  // nonsense from a caller leaves the setting as it was
  EXPECT_FLOAT_EQ(sound.SoundVolume(), 0.55f);
}

TEST_F(SoundManagerTest, SwitchingOffAndSettingAVolumeAreIndependent) {
  SoundManager& sound = Start();
  sound.SetSoundOn(false);
  EXPECT_EQ(store.GetInt("SoundOn", -1), 0);
  EXPECT_TRUE(sound.soundSource->Mute());
  EXPECT_FLOAT_EQ(sound.soundSource->Volume(), 0.8f);  // a muted source keeps its volume
  // The volume is changed while the sound is off, then the switch is turned back on: neither may
  // undo the other, so the source ends up unmuted at volume 0.
  sound.SetSoundVolume(0.0f);
  sound.SetSoundOn(true);
  EXPECT_EQ(store.GetInt("SoundOn", -1), 1);
  EXPECT_FALSE(sound.soundSource->Mute());  // a volume of 0 does not switch the sound off
  EXPECT_TRUE(sound.SoundOn());
  sound.SetMusicOn(false);
  EXPECT_EQ(store.GetInt("MusicOn", -1), 0);
  EXPECT_TRUE(sound.musicSource->Mute());
  EXPECT_FALSE(sound.soundSource->Mute());
}

TEST_F(SoundManagerTest, SwitchingMusicOffSilencesTheTuneWithoutStoppingIt) {
  SoundManager& sound = Start();
  // Start leaves waterfall playing; the map scene needs its own load and one more frame before
  // mapMusic is current.
  Load(SceneIndexes::Map);
  Frame();
  ASSERT_EQ(Playing(), sound.mapMusic);
  ASSERT_TRUE(sound.musicSource->IsPlaying());
  sound.SetMusicOn(false);
  EXPECT_TRUE(sound.musicSource->IsPlaying());
  EXPECT_TRUE(sound.musicSource->Mute());
  // The mixer volume is the level after muting, whereas Volume keeps the setting. Checking it
  // shows that the tune is silent while still running, so switching the music on again needs no
  // restart.
  EXPECT_EQ(sound.musicSource->MixerVolume(), 0);
  Frame();
  sound.SetMusicOn(true);
  EXPECT_TRUE(sound.musicSource->IsPlaying());
  EXPECT_EQ(Playing(), sound.mapMusic);
  EXPECT_GT(sound.musicSource->MixerVolume(), 0);
}

TEST_F(SoundManagerTest, OneManagerSurvivesSceneLoadsAndLaterOnesDestroyThemselves) {
  SoundManager& sound = Start();
  // Hanging under the persistent root instead of the scene's is what carries the manager through
  // scene loads.
  EXPECT_EQ(sound.Parent(), &world.PersistentRoot());
  Load(SceneIndexes::Map);
  // The map scene's own manager has just been created and can still be compared. After the next
  // frame it is destroyed and this pointer dangles, so it is not used again.
  ASSERT_NE(duplicate, nullptr);
  EXPECT_NE(duplicate, &sound);
  EXPECT_EQ(SoundManager::Instance, &sound);
  Frame();
  EXPECT_EQ(world.SceneRoot().FindChildOfType<SoundManager>(), nullptr);  // the duplicate is gone
  Load(SceneIndexes::Game);
  Frame();
  EXPECT_EQ(SoundManager::Instance, &sound);
}

TEST_F(SoundManagerTest, EachSceneGetsItsMusicOneFrameAfterItLoads) {
  // Load is called directly because Start would run the second frame too and hide the moment
  // before the music begins.
  Load(SceneIndexes::Start);
  SoundManager& sound = *SoundManager::Instance;
  EXPECT_EQ(Playing(), nullptr);  // not in the frame of the load
  Frame();
  EXPECT_EQ(Playing(), sound.waterfall);
  EXPECT_TRUE(sound.musicSource->Loop());
  EXPECT_TRUE(sound.musicSource->IsPlaying());

  Load(SceneIndexes::Map);
  // The map is active by now, but the old tune goes on until the next frame.
  EXPECT_EQ(Playing(), sound.waterfall);
  Frame();
  EXPECT_EQ(Playing(), sound.mapMusic);

  Load(SceneIndexes::Game);
  Frame();
  EXPECT_TRUE(Playing() == sound.gameMusic1 || Playing() == sound.gameMusic2);
  auto game = Playing();

  Load(kOtherScene);  // a scene without music of its own changes nothing
  Frame();
  // A second frame gives a late change of music time to show up.
  Frame();
  EXPECT_EQ(Playing(), game);
  EXPECT_TRUE(sound.musicSource->IsPlaying());
}

TEST_F(SoundManagerTest, EachEntryToTheGameScenePicksOneOfTheTwoTunesAnew) {
  SoundManager& sound = Start();
  // The fixed seed makes the picks the same in every run. With an even choice, 24 entries miss one
  // of the tunes about once in 2^23 seeds.
  sound.SeedRandom(12345);
  std::set<const AudioClip*> heard;
  for (int i = 0; i < 24; ++i) {
    Load(SceneIndexes::Game);
    Frame();
    heard.insert(Playing().get());
  }
  // Clips are compared by address, and the sets must match exactly: both tunes are heard and
  // nothing else.
  EXPECT_EQ(heard, (std::set<const AudioClip*>{sound.gameMusic1.get(), sound.gameMusic2.get()}));
}

TEST_F(SoundManagerTest, PlaysEffectsOnTheEffectsSourceAndMusicOnTheMusicSource) {
  SoundManager& sound = Start();
  // The counts below are about clips really being played, so the test stops here if the device
  // came up silent.
  ASSERT_NE(sound.Device()->GetMode(), engine::AudioDevice::Mode::Silent);
  const int before = sound.soundSource->PlayingCount();
  sound.PlaySound(sound.Merge);
  sound.PlaySound(sound.GlassHit);
  EXPECT_EQ(sound.soundSource->PlayingCount(), before + 2);  // effects overlap
  sound.PlaySound(nullptr);
  EXPECT_EQ(sound.soundSource->PlayingCount(), before + 2);
  EXPECT_EQ(Playing(), sound.waterfall);  // effects leave the music alone

  sound.StopMusic();
  EXPECT_FALSE(sound.musicSource->IsPlaying());
  // A null clip is ignored: it does not bring the stopped tune back.
  sound.PlayMusic(nullptr);
  EXPECT_FALSE(sound.musicSource->IsPlaying());
  sound.PlayMusic(sound.mapMusic);
  EXPECT_TRUE(sound.musicSource->IsPlaying());
  EXPECT_TRUE(sound.musicSource->Loop());
  EXPECT_EQ(Playing(), sound.mapMusic);
}

TEST_F(SoundManagerTest, NamesEveryClipFieldAndTakesClipsFromABankByName) {
  const auto& names = SoundManager::ClipNames();
  // Putting the names in a set drops repeats, so 42 means that they are all different.
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 42u);
  EXPECT_EQ(names[SoundManager::kEffectClipCount], "mapMusic");
  SoundManager& sound = Start();
  // FindClip gives the address of the manager's own field, or null for an unknown name.
  EXPECT_EQ(sound.FindClip("Merge"), &sound.Merge);
  EXPECT_EQ(sound.FindClip("waterfall"), &sound.waterfall);
  EXPECT_EQ(sound.FindClip("Nothing"), nullptr);
  for (auto name : names) {
    ASSERT_NE(sound.FindClip(name), nullptr) << name;
    // The field must refer to the very clip in the bank, not to a copy.
    EXPECT_EQ(*sound.FindClip(name), bank.Get(std::string(name))) << name;
  }
}

TEST_F(SoundManagerTest, LoadsTheGamesClipsFromTheResourceFolder) {
  // Pointed at a folder with one recipe, so the test stays quick; the real set is measured elsewhere.
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's folder.
  const fs::path root = fs::path(testing::TempDir()) / ("velvoria-sound-root-" + std::to_string(::getpid()));
  fs::create_directories(root / "sounds");
  std::ofstream(root / "sounds" / "Merge.json") << R"({"name": "Merge", "type": "effect",
    "layers": [{"wave": "sine", "freq": 500, "env": {"attack": 0.001, "decay": 0.05, "sustain": 0}}]})";
  std::ofstream(root / "sounds" / "Broken.json") << "{";
  const fs::path before = engine::ResourceLoader::Default().Root();
  engine::ResourceLoader::SetDefaultRoot(root);
  std::vector<std::string> problems;
  engine::SoundBank clips = SoundManager::LoadGameClips(problems);
  // The default root is shared by the whole process, so it is put back before the first ASSERT,
  // which would leave the function at once on failure.
  engine::ResourceLoader::SetDefaultRoot(before);
  fs::remove_all(root);
  ASSERT_TRUE(clips.Get("Merge"));
  // The half-written recipe is reported by file name and doesn't keep the good one from loading.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("Broken.json"), std::string::npos);
}

TEST_F(SoundManagerTest, WithoutAStoreTheDefaultsApplyAndChangesStillTakeEffect) {
  world.GetServices().store = nullptr;
  engine::SettingsStore* active = engine::SettingsStore::Active();
  // The active store is cleared along with the services pointer so that neither can supply
  // settings. It is shared beyond this fixture, which is why it is restored at the end.
  engine::SettingsStore::SetActive(nullptr);
  SoundManager& sound = Start();
  EXPECT_FLOAT_EQ(sound.SoundVolume(), 0.8f);
  sound.SetMusicVolume(0.1f);
  EXPECT_FLOAT_EQ(sound.musicSource->Volume(), 0.1f);
  engine::SettingsStore::SetActive(active);
}

}  // namespace
}  // namespace velvoria
