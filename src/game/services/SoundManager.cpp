/*
 * Plays effects and music through two sources of one audio device and keeps their volumes and
 * on/off flags in the settings store. One table ties clip names to fields and serves loading,
 * lookup and the list of names. Awake has to claim the single instance, find the device and read
 * the settings before anything is heard. After that, scene loads and enabling both start a routine
 * that picks the active scene's music one frame later.
 */
#include "game/services/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ResourceLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/PersistentInstance.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/model/GameStore.h"
#include "game/model/SceneIndexes.h"

namespace velvoria {

namespace {

// Holds a pointer to member rather than to a clip, so the one table works for whichever manager it
// is applied to.
struct ClipField {
  std::string_view name;
  SoundManager::Clip SoundManager::*field;
};

// The row order is also the order of ClipNames(). A row removed without lowering both 42s still
// compiles, but leaves a last entry with an empty name and a null member pointer.
const std::array<ClipField, 42>& ClipFields() {
  static const std::array<ClipField, 42> fields = {{
      {"buttonClick", &SoundManager::buttonClick},
      {"start1", &SoundManager::start1},
      {"start2", &SoundManager::start2},
      {"start3", &SoundManager::start3},
      {"windowSwish", &SoundManager::windowSwish},
      {"ChestOpen", &SoundManager::ChestOpen},
      {"missionDone", &SoundManager::missionDone},
      {"spendMove", &SoundManager::spendMove},
      {"NoMatches", &SoundManager::NoMatches},
      {"LevelComplete", &SoundManager::LevelComplete},
      {"Win", &SoundManager::Win},
      {"Lose", &SoundManager::Lose},
      {"Merge", &SoundManager::Merge},
      {"ItemStop", &SoundManager::ItemStop},
      {"CreateBonus", &SoundManager::CreateBonus},
      {"CreateColorBomb", &SoundManager::CreateColorBomb},
      {"Substrate", &SoundManager::Substrate},
      {"GlassHit", &SoundManager::GlassHit},
      {"BlockHit", &SoundManager::BlockHit},
      {"BlockDestroy", &SoundManager::BlockDestroy},
      {"ChainHit", &SoundManager::ChainHit},
      {"ChainDestroy", &SoundManager::ChainDestroy},
      {"ButterflyHit", &SoundManager::ButterflyHit},
      {"ButterflyDestroy", &SoundManager::ButterflyDestroy},
      {"LineExplosion", &SoundManager::LineExplosion},
      {"BombExplosion", &SoundManager::BombExplosion},
      {"PreMegaExplosion", &SoundManager::PreMegaExplosion},
      {"MegaExplosion", &SoundManager::MegaExplosion},
      {"ColorLightning", &SoundManager::ColorLightning},
      {"DragItemSwish", &SoundManager::DragItemSwish},
      {"PowerHit", &SoundManager::PowerHit},
      {"Replace", &SoundManager::Replace},
      {"MeteorFly", &SoundManager::MeteorFly},
      {"MeteorExplosion", &SoundManager::MeteorExplosion},
      {"MergeOneType", &SoundManager::MergeOneType},
      {"WrongMatch", &SoundManager::WrongMatch},
      {"DropItem", &SoundManager::DropItem},
      {"ItemExplosion", &SoundManager::ItemExplosion},
      {"mapMusic", &SoundManager::mapMusic},
      {"gameMusic1", &SoundManager::gameMusic1},
      {"gameMusic2", &SoundManager::gameMusic2},
      {"waterfall", &SoundManager::waterfall},
  }};
  return fields;
}

// A stored volume that is not a number counts as the default; any other is brought into 0..1.
float StoredVolume(float value, float fallback) {
  // The finite test comes first because std::clamp returns NaN unchanged. A stored 1.7 becomes 1
  // and -0.2 becomes 0, while NaN or infinity gives the fallback.
  return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : fallback;
}

}  // namespace

SoundManager* SoundManager::Instance = nullptr;

SoundManager::SoundManager(const engine::SoundBank* clips)
    : engine::Node("SoundManager"), random_(engine::Random::ClockSeed()) {
  if (clips) AssignClips(*clips);
}

SoundManager::~SoundManager() {
  // A duplicate being destroyed must not clear the pointer to the living manager.
  if (Instance == this) Instance = nullptr;
}

const std::array<std::string_view, 42>& SoundManager::ClipNames() {
  static const std::array<std::string_view, 42> names = [] {
    std::array<std::string_view, 42> n{};
    for (std::size_t i = 0; i < n.size(); ++i) n[i] = ClipFields()[i].name;
    return n;
  }();
  return names;
}

// Returns the field itself, so a caller can replace the clip through it; null when no row has
// exactly this name, letter case included.
SoundManager::Clip* SoundManager::FindClip(std::string_view name) {
  for (const auto& f : ClipFields())
    if (f.name == name) return &(this->*f.field);
  return nullptr;
}

engine::SoundBank SoundManager::LoadGameClips(std::vector<std::string>& problems) {
  engine::SoundBank::Options options;
  options.cacheFolder = engine::SoundBank::DefaultCacheFolder();
  options.streamMusic = true;        // the music plays from its cached file, never whole in memory
  options.effectsWhenPlayed = true;  // an effect is read from its cached file when first played
  // One worker: after the first start every clip comes from the cache at once; on the first, each
  // further worker rendering a track beside it would add its memory to the game's peak.
  options.threads = 1;
  engine::SoundBank::LoadReport report;
  engine::SoundBank bank =
      engine::SoundBank::LoadFolder(engine::ResourceLoader::Default().Root() / "sounds", report, options);
  // Errors are appended to what the caller already collected, and the bank is returned even when
  // there are some.
  problems.insert(problems.end(), report.errors.begin(), report.errors.end());
  return bank;
}

// A name the bank has no clip for leaves its field as it was, so a second bank can replace just
// some of the sounds.
void SoundManager::AssignClips(const engine::SoundBank& bank) {
  for (const auto& f : ClipFields())
    if (Clip clip = bank.Get(std::string(f.name))) this->*f.field = std::move(clip);
}

void SoundManager::Awake() {
  // A manager that fails the claim stops here with isInstance_ false, which also turns its
  // OnEnable and OnDestroy into no-ops.
  isInstance_ = engine::ClaimPersistentInstance(Instance, *this);
  if (!isInstance_) return;
  device_ = W().GetServices().audio;
  if (!device_) {
    // Without a device from the world the manager owns one; the source pointers below point into
    // it, so it must live as long as they are used.
    ownDevice_ = std::make_unique<engine::AudioDevice>();
    device_ = ownDevice_.get();
  }
  soundSource = &device_->Effects();
  musicSource = &device_->Music();
  // Must follow the source assignments, since ReadSettings uses both sources without a null check.
  ReadSettings();
  // The listener captures this manager, so OnDestroy has to remove it.
  sceneListener_ = W().Scenes().AddLoadedListener([this](int) { StartSceneMusic(); });
}

void SoundManager::OnEnable() {
  if (isInstance_ && !IsDestroyed()) StartSceneMusic();
}

void SoundManager::OnDestroy() {
  if (!isInstance_) return;
  if (sceneListener_) W().Scenes().RemoveLoadedListener(sceneListener_);
  sceneListener_ = 0;
  StopMusic();
  if (Instance == this) Instance = nullptr;
  isInstance_ = false;
}

engine::SettingsStore* SoundManager::Store() const {
  // The world is tested first because the setters may run while the node is in none; the active
  // store then serves.
  if (GetWorld() && W().GetServices().store) return W().GetServices().store;
  return engine::SettingsStore::Active();
}

void SoundManager::ReadSettings() {
  const GameStore store(Store());
  soundOn = store.ReadFlag(StoreKeys::SoundOn);
  musicOn = store.ReadFlag(StoreKeys::MusicOn);
  soundVolume = StoredVolume(store.ReadFloat(StoreKeys::SoundVolume), kDefaultSoundVolume);
  musicVolume = StoredVolume(store.ReadFloat(StoreKeys::MusicVolume), kDefaultMusicVolume);
  soundSource->SetMute(!soundOn);
  soundSource->SetVolume(soundVolume);
  musicSource->SetMute(!musicOn);
  musicSource->SetVolume(musicVolume);
}

void SoundManager::PlaySound(const Clip& clip) {
  if (!clip) return;
  if (soundSource) soundSource->PlayOneShot(clip);
  // Raised even when the sound is muted or there is no source yet, so listeners hear of every
  // request that carries a clip.
  EffectPlayed.Raise(clip->Name());
}

void SoundManager::PlayMusic(const Clip& clip) {
  // An empty clip leaves the current track playing rather than stopping it.
  if (!clip || !musicSource) return;
  musicSource->SetClip(clip);
  musicSource->SetLoop(true);
  musicSource->Play();
}

void SoundManager::StopMusic() {
  if (musicSource) musicSource->Stop();
}

void SoundManager::SetSoundOn(bool on) {
  soundOn = on;
  // Muting leaves soundVolume alone, so switching back on returns to the same level.
  if (soundSource) soundSource->SetMute(!on);
  GameStore(Store()).WriteFlag(StoreKeys::SoundOn, on);
}

void SoundManager::SetMusicOn(bool on) {
  musicOn = on;
  if (musicSource) musicSource->SetMute(!on);
  GameStore(Store()).WriteFlag(StoreKeys::MusicOn, on);
}

void SoundManager::SetSoundVolume(float volume) {
  // A value that is not finite changes nothing and is not stored; 1.5 is applied and stored as 1.
  if (!std::isfinite(volume)) return;
  soundVolume = std::clamp(volume, 0.0f, 1.0f);
  if (soundSource) soundSource->SetVolume(soundVolume);
  GameStore(Store()).WriteFloat(StoreKeys::SoundVolume, soundVolume);
}

void SoundManager::SetMusicVolume(float volume) {
  if (!std::isfinite(volume)) return;
  musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (musicSource) musicSource->SetVolume(musicVolume);
  GameStore(Store()).WriteFloat(StoreKeys::MusicVolume, musicVolume);
}

void SoundManager::StartSceneMusic() {
  // Two triggers in one frame (the first scene's load and the manager's enabling) choose once.
  if (musicRoutine_ && IsRoutineRunning(musicRoutine_)) StopRoutine(musicRoutine_);
  // The handle is kept so that the next trigger can stop this routine while it still waits.
  musicRoutine_ = StartRoutine(SceneMusic());
}

engine::Routine SoundManager::SceneMusic() {
  // Waiting a frame lets a later trigger in the same frame replace this routine before it has
  // started a track.
  co_await engine::NextFrame();
  switch (W().Scenes().ActiveSceneIndex()) {
    case SceneIndexes::Start:
      PlayMusic(waterfall);
      break;
    case SceneIndexes::Map:
      PlayMusic(mapMusic);
      break;
    case SceneIndexes::Game:
      // Drawn anew each time the game scene's music starts: 0.7 gives gameMusic1, while 0.5 and
      // below give gameMusic2.
      PlayMusic(random_.Value() > 0.5f ? gameMusic1 : gameMusic2);
      break;
    default:
      // Other scenes keep whatever music is already playing.
      break;
  }
}

}  // namespace velvoria
