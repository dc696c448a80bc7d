#pragma once
// The single player of music and sound effects: the effects and music sources, the named clips the
// rest of the game plays by field, the player's on/off and volume settings (kept in the settings
// store, saved at every change) and the choice of music for each scene. Made in the start scene; it
// survives every scene load, and any later duplicate destroys itself.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "game/model/GameEvent.h"
#include "game/model/StoreKeys.h"

namespace velvoria::engine {
class AudioDevice;
class AudioSource;
class SettingsStore;
class SoundBank;
}  // namespace velvoria::engine

namespace velvoria {

class SoundManager : public engine::Node {
 public:
  using Clip = engine::ClipRef;

  // Takes its clips from `clips` (by their recipe names) when given; a scene may also set the fields.
  explicit SoundManager(const engine::SoundBank* clips = nullptr);
  ~SoundManager() override;

  static SoundManager* Instance;

  // Plays the clip once on the effects source; effects overlap. A null clip plays nothing.
  void PlaySound(const Clip& clip);
  // Heard with the clip's name whenever an effect is played (also on a silent device): what a player
  // would hear, for tools and tests.
  static inline GameEvent<const std::string&> EffectPlayed;
  // Plays one of the manager's effect clips, when there is a manager (headless tests may have none).
  static void Play(Clip SoundManager::*clip) {
    if (Instance) Instance->PlaySound(Instance->*clip);
  }
  // Makes the clip the music source's clip, looping, and starts it. A null clip changes nothing.
  void PlayMusic(const Clip& clip);
  void StopMusic();

  // The player's settings, read and written by the options window.
  bool SoundOn() const { return soundOn; }
  void SetSoundOn(bool on);
  bool MusicOn() const { return musicOn; }
  void SetMusicOn(bool on);
  float SoundVolume() const { return soundVolume; }
  void SetSoundVolume(float volume);
  float MusicVolume() const { return musicVolume; }
  void SetMusicVolume(float volume);

  // The game's clips, rendered from the recipes in the resource folder's "sounds" (music kept in the
  // user's cache folder, so later starts are quick). Problems are listed in `report`.
  static engine::SoundBank LoadGameClips(std::vector<std::string>& problems);
  // Sets every clip field whose name the bank holds.
  void AssignClips(const engine::SoundBank& bank);
  // The clip field of that name (effect or music), or null when there is no such field.
  Clip* FindClip(std::string_view name);
  // Names of the clip fields, effects first, in field order.
  static const std::array<std::string_view, 42>& ClipNames();
  static constexpr std::size_t kEffectClipCount = 38;

  // The device the sources play on: the world's, else one of the manager's own. Null before Awake.
  engine::AudioDevice* Device() const { return device_; }
  // Seeds the random choice between the two game tunes (a test's replay; the clock by default).
  void SeedRandom(std::uint64_t seed) { random_.Seed(seed); }

  // Chooses the active scene's music one frame from now (after a scene load, or when clips arrive late).
  void StartSceneMusic();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Sources, as the sound manager's two audio sources.
  engine::AudioSource* soundSource = nullptr;
  engine::AudioSource* musicSource = nullptr;

  // Effect clips.
  Clip buttonClick, start1, start2, start3, windowSwish, ChestOpen, missionDone, spendMove, NoMatches,
      LevelComplete, Win, Lose, Merge, ItemStop, CreateBonus, CreateColorBomb, Substrate, GlassHit, BlockHit,
      BlockDestroy, ChainHit, ChainDestroy, ButterflyHit, ButterflyDestroy, LineExplosion, BombExplosion,
      PreMegaExplosion, MegaExplosion, ColorLightning, DragItemSwish, PowerHit, Replace, MeteorFly,
      MeteorExplosion, MergeOneType, WrongMatch, DropItem, ItemExplosion;
  // Music clips.
  Clip mapMusic, gameMusic1, gameMusic2, waterfall;

  // Settings-store keys and the values of a fresh install (the entries of StoreKeys.h).
  static constexpr const char* kSoundOnKey = StoreKeys::SoundOn.name.data();
  static constexpr const char* kMusicOnKey = StoreKeys::MusicOn.name.data();
  static constexpr const char* kSoundVolumeKey = StoreKeys::SoundVolume.name.data();
  static constexpr const char* kMusicVolumeKey = StoreKeys::MusicVolume.name.data();
  static constexpr float kDefaultSoundVolume = StoreKeys::SoundVolume.defaultFloat;
  static constexpr float kDefaultMusicVolume = StoreKeys::MusicVolume.defaultFloat;

 private:
  engine::SettingsStore* Store() const;
  void ReadSettings();
  engine::Routine SceneMusic();

  bool soundOn = true;
  bool musicOn = true;
  float soundVolume = kDefaultSoundVolume;
  float musicVolume = kDefaultMusicVolume;

  std::unique_ptr<engine::AudioDevice> ownDevice_;
  engine::AudioDevice* device_ = nullptr;
  engine::Random random_;
  engine::RoutineHandle musicRoutine_;
  int sceneListener_ = 0;
  bool isInstance_ = false;
};

}  // namespace velvoria
