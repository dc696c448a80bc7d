// Writes every clip of the game (each sound effect and music track) to a WAV file, so a person can
// listen to them, and prints a line of measurements per clip. Run by scripts/export-sounds.
//   velvoria_export_sounds OUT_DIR [RECIPE_DIR]

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/Mastering.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"
#include "game/services/SoundManager.h"

namespace {

namespace fs = std::filesystem;
using velvoria::SoundManager;
namespace synth = velvoria::engine::synth;

// Loads the whole recipe folder first, then writes the clips by the game's own list of names, so a
// recipe that the list does not name is not exported. Returns the exit status: 0 only when the
// recipes loaded without errors and each listed clip was found and written. A failed write stops
// the run at once, while a missing recipe is counted and the loop goes on.
int Export(const fs::path& out, const fs::path& recipes) {
  const auto start = std::chrono::steady_clock::now();
  velvoria::engine::SoundBank::LoadReport report;
  auto bank = velvoria::engine::SoundBank::LoadFolder(recipes, report);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const auto& e : report.errors) std::fprintf(stderr, "export-sounds: %s\n", e.c_str());

  std::error_code ec;
  // The error code keeps this call from throwing. If the folder could not be made, the first
  // WriteWav reports it.
  fs::create_directories(out, ec);
  int written = 0, missing = 0;
  std::printf("%-18s %9s %7s %9s %9s %9s\n", "clip", "seconds", "peak", "rms dB", "loud dB", "dc");
  for (auto name : SoundManager::ClipNames()) {
    auto clip = bank.Get(std::string(name));
    if (!clip) {
      // Printed by length, since the name is not relied on to end in a null character.
      std::fprintf(stderr, "export-sounds: no recipe for %.*s\n", int(name.size()), name.data());
      ++missing;
      continue;
    }
    std::string error;
    if (!velvoria::engine::WriteWav(*clip, out / (std::string(name) + ".wav"), error)) {
      std::fprintf(stderr, "export-sounds: %s\n", error.c_str());
      return 1;
    }
    ++written;
    const auto s = clip->FloatSamples();
    std::printf("%-18s %9.3f %7.3f %9.1f %9.1f %9.5f%s\n", clip->Name().c_str(), clip->Seconds(),
                synth::Peak(s), synth::RmsDb(s), synth::PerceivedLoudnessDb(s, float(clip->SampleRate())),
                synth::DcOffset(s), clip->Loops() ? "  (loops)" : "");
  }
  std::printf("%d WAV files in %s (rendered in %.2f s)\n", written, out.string().c_str(), seconds);
  return report.errors.empty() && missing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is read only when it exists. Asking for --help exits
  // with 0, a wrong number of arguments with 2.
  if (argc < 2 || argc > 3 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: %s OUT_DIR [RECIPE_DIR]\n", argv[0]);
    return argc < 2 ? 2 : (std::string(argv[1]) == "--help" ? 0 : 2);
  }
  // Without a second argument the recipes come from the sounds folder under VELVORIA_DATA_DIR.
  const fs::path recipes = argc == 3 ? fs::path(argv[2]) : fs::path(VELVORIA_DATA_DIR) / "sounds";
  return Export(argv[1], recipes);
}
