#include "engine/audio/SoundRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/Mastering.h"

namespace velvoria::engine::synth {

namespace {

// How long a note is held when its recipe does not say: until its decay has run.
float DefaultGate(const VoiceSettings& v, float gate) {
  return gate >= 0.0f ? gate : std::max(0.001f, v.env.attack + v.env.hold + v.env.decay);
}

std::uint32_t HashName(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

// Seconds until a feedback echo has died to -60 dB.
float EchoTail(float delay, float feedback) {
  if (delay <= 0.0f) return 0.0f;
  if (feedback <= 0.0f) return delay;
  return std::min(6.0f, delay * std::ceil(std::log(0.001f) / std::log(feedback)));
}

void ApplyEcho(std::vector<float>& stereo, std::int64_t delayFrames, float feedback, float mix) {
  const std::int64_t frames = std::int64_t(stereo.size() / 2);
  if (delayFrames <= 0 || mix <= 0.0f) return;
  std::vector<float> wet(stereo.size(), 0.0f);
  for (std::int64_t f = delayFrames; f < frames; ++f)
    for (int ch = 0; ch < 2; ++ch) {
      std::size_t i = std::size_t(f * 2 + ch), j = std::size_t((f - delayFrames) * 2 + ch);
      wet[i] = stereo[j] + feedback * wet[j];
    }
  for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] += mix * wet[i];
}

// Runs the reverb over a mono send and adds its stereo output, scaled by `mix`, into `stereo`.
void AddReverb(const std::vector<float>& send, const ReverbSettings& settings, float sampleRate,
               std::vector<float>& stereo) {
  if (settings.mix <= 0.0f) return;
  Reverb reverb(sampleRate, settings.size, settings.damp);
  const std::size_t frames = std::min(send.size(), stereo.size() / 2);
  for (std::size_t f = 0; f < frames; ++f) {
    float l = 0.0f, r = 0.0f;
    reverb.Process(send[f], l, r);
    stereo[2 * f] += settings.mix * l;
    stereo[2 * f + 1] += settings.mix * r;
  }
}

float ReverbTail(const ReverbSettings& settings) {
  if (settings.mix <= 0.0f) return 0.0f;
  float feedback = 0.70f + 0.28f * std::clamp(settings.size, 0.0f, 1.0f);
  return std::min(10.0f, std::log(0.001f) / std::log(feedback) * 1514.0f / 44100.0f);
}

// Moves a beat position within its beat so off-beat eighths come late, as swung music plays them.
double Swing(double beat, float swing) {
  if (swing <= 0.0f) return beat;
  double whole = std::floor(beat);
  double u = beat - whole;
  double s = swing;
  u = u < 0.5 ? u * (1.0 + s) : 0.5 * (1.0 + s) + (u - 0.5) * (1.0 - s);
  return whole + u;
}

const Chord* ChordAt(const MusicSection& section, double beat) {
  for (const auto& span : section.chords)
    if (beat >= span.start - 1e-9 && beat < span.start + span.length - 1e-9) return &span.chord;
  return section.chords.empty() ? nullptr : &section.chords.back().chord;
}

// Chord tones placed in close position at or above `floor`.
std::vector<int> Voicing(const Chord& chord, int floor) {
  std::vector<int> notes;
  for (int interval : chord.intervals) {
    int pc = (chord.root + interval) % 12;
    int note = floor + ((pc - floor % 12) + 12) % 12;
    if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

struct NoteEvent {
  const Instrument* instrument;
  int instrumentIndex;
  double beat;   // from the start of the song
  int pitch;     // MIDI note; ignored for drums
  double beats;  // written length
  float velocity;
};

std::vector<NoteEvent> ScheduleNotes(const MusicRecipe& song) {
  std::vector<NoteEvent> events;
  std::map<std::string, int> index;
  for (const auto& [name, inst] : song.instruments) index.emplace(name, int(index.size()));
  double sectionStart = 0.0;
  for (const auto& section : song.form) {
    for (const auto& part : section.parts) {
      const Instrument& inst = song.instruments.at(part.instrument);
      const int instIndex = index.at(part.instrument);
      auto add = [&](double beat, int pitch, double beats, float velocity) {
        events.push_back(
            {&inst, instIndex, sectionStart + beat, pitch + part.transpose, beats, velocity * part.velocity});
      };
      if (part.kind == PartKind::Steps) {
        const double step = 1.0 / part.stepsPerBeat;
        const std::size_t n = part.steps.size();
        for (std::size_t i = 0; double(i) * step < section.beats - 1e-9; ++i) {
          char c = part.steps[i % n];
          if (c != '.') add(double(i) * step, 0, step, c == 'x' ? 1.0f : 0.55f);
        }
        continue;
      }
      const Sequence& seq = part.sequence;
      for (double offset = 0.0; offset < section.beats - 1e-9; offset += seq.length) {
        for (const auto& item : seq.items) {
          const double beat = offset + item.start;
          if (item.pitches.empty()) continue;
          const Chord* chord = ChordAt(section, beat);
          switch (part.kind) {
            case PartKind::Notes:
              for (int p : item.pitches) add(beat, p, item.length, item.velocity);
              break;
            case PartKind::Pattern:
              for (int degree : item.pitches) {
                int base = 12 * (part.octave + 1);
                int pitch =
                    degree == 1 ? base + chord->bass : base + chord->root + DegreeInterval(*chord, degree);
                add(beat, pitch, item.length, item.velocity);
              }
              break;
            case PartKind::Harmony:
              for (int p : Voicing(*chord, part.voicingFloor))
                add(beat, p, item.length, item.velocity * 0.8f);
              break;
            case PartKind::Steps:
              break;
          }
        }
      }
    }
    sectionStart += section.beats;
  }
  return events;
}

}  // namespace

ClipRef RenderEffect(const EffectRecipe& fx, int sampleRate) {
  const float rate = float(sampleRate);
  struct Placed {
    std::vector<float> samples;
    std::int64_t start;
    float pan;
  };
  std::vector<Placed> placed;
  std::uint32_t seed = HashName(fx.name);
  auto render = [&](const EffectLayer& layer, float frequency, float gate, float velocity, double start) {
    Placed p{{}, std::llround(start * rate), layer.voice.pan};
    RenderNote(layer.voice, frequency, gate, velocity, rate, ++seed, p.samples);
    placed.push_back(std::move(p));
  };
  for (const auto& layer : fx.layers) {
    if (layer.notes) {
      const double secondsPerBeat = 60.0 / (layer.tempo > 0.0f ? layer.tempo : fx.tempo);
      for (const auto& item : layer.notes->items)
        for (int pitch : item.pitches)
          render(layer, NoteFrequency(float(pitch + layer.transpose)),
                 float(item.length * secondsPerBeat * layer.legato), item.velocity,
                 layer.start + item.start * secondsPerBeat);
    } else {
      float f = layer.frequency * float(std::exp2(layer.transpose / 12.0));
      render(layer, f, DefaultGate(layer.voice, layer.gate), 1.0f, layer.start);
    }
  }
  std::int64_t end = 1;
  for (const auto& p : placed) end = std::max(end, p.start + std::int64_t(p.samples.size()));
  const float tail = (fx.echo.mix > 0.0f ? EchoTail(fx.echo.delay, fx.echo.feedback) : 0.0f) +
                     std::min(2.0f, ReverbTail(fx.reverb));
  const std::int64_t frames = end + std::int64_t(tail * rate);
  std::vector<float> mix(std::size_t(frames) * 2, 0.0f);
  for (const auto& p : placed) AddPanned(p.samples, 1.0f, p.pan, p.start, mix);

  ApplyEcho(mix, std::llround(fx.echo.delay * rate), fx.echo.feedback, fx.echo.mix);
  if (fx.reverb.mix > 0.0f) {
    std::vector<float> send(static_cast<std::size_t>(frames), 0.0f);
    for (std::size_t f = 0; f < send.size(); ++f) send[f] = 0.5f * (mix[2 * f] + mix[2 * f + 1]);
    AddReverb(send, fx.reverb, rate, mix);
  }
  BlockDc(mix, rate);
  TrimTail(mix, rate, -56.0f, 0.01f);
  FadeEdges(mix, rate, 0.001f, 0.008f);
  Normalize(mix, PerceivedLoudnessDb(mix, rate), fx.loudness, false);
  return std::make_shared<AudioClip>(fx.name, sampleRate, mix, false);
}

ClipRef RenderMusic(const MusicRecipe& song, int sampleRate) {
  const float rate = float(sampleRate);
  const double secondsPerBeat = 60.0 / song.tempo;
  const std::int64_t loopFrames = std::llround(song.Beats() * secondsPerBeat * rate);
  const float delaySeconds = float(song.delay.delay * secondsPerBeat);
  const float tailSeconds =
      std::max(3.0f, ReverbTail(song.reverb) + EchoTail(delaySeconds, song.delay.feedback)) + 2.0f;
  const std::int64_t frames = loopFrames + std::int64_t(tailSeconds * rate);
  std::vector<float> dry(std::size_t(frames) * 2, 0.0f);
  std::vector<float> reverbSend(std::size_t(frames), 0.0f);
  std::vector<float> delaySend(std::size_t(frames), 0.0f);

  NoiseSource random(song.seed * 7919u + 17u);
  // Repeated notes (same instrument, pitch and held length) are rendered once and reused.
  std::map<std::tuple<int, int, std::int64_t>, std::vector<float>> cache;
  for (const NoteEvent& e : ScheduleNotes(song)) {
    const Instrument& inst = *e.instrument;
    const bool drum = inst.drumFrequency > 0.0f;
    double start =
        Swing(e.beat, song.swing) * secondsPerBeat + (random.Uniform() - 0.5f) * 2.0f * inst.humanize;
    std::int64_t startFrame = std::llround(start * rate);
    if (startFrame < 0) startFrame += loopFrames;  // a note pushed before the start belongs to the loop's end
    const float gate =
        drum ? DefaultGate(inst.voice, inst.drumGate) : float(e.beats * secondsPerBeat * inst.legato);
    const auto key = std::make_tuple(e.instrumentIndex, drum ? 0 : e.pitch, std::llround(gate * rate));
    auto it = cache.find(key);
    if (it == cache.end()) {
      std::vector<float> note;
      float frequency = drum ? inst.drumFrequency : NoteFrequency(float(e.pitch));
      RenderNote(inst.voice, frequency, gate, 1.0f, rate, std::uint32_t(cache.size() + 1), note);
      it = cache.emplace(key, std::move(note)).first;
    }
    const float velocity = e.velocity * (1.0f + (random.Uniform() - 0.5f) * 2.0f * inst.velocityJitter);
    AddPanned(it->second, velocity, inst.voice.pan, startFrame, dry);
    const std::vector<float>& note = it->second;
    for (std::size_t i = 0; i < note.size() && startFrame + std::int64_t(i) < frames; ++i) {
      std::size_t f = std::size_t(startFrame) + i;
      reverbSend[f] += note[i] * velocity * inst.reverbSend;
      delaySend[f] += note[i] * velocity * inst.delaySend;
    }
  }

  // A ping-pong echo: the first repeat on the left, the next on the right, and so on.
  if (song.delay.mix > 0.0f) {
    const std::int64_t d = std::max<std::int64_t>(1, std::llround(delaySeconds * rate));
    std::vector<float> wetL(std::size_t(frames), 0.0f), wetR(std::size_t(frames), 0.0f);
    for (std::int64_t f = d; f < frames; ++f) {
      std::size_t i = std::size_t(f), j = std::size_t(f - d);
      wetL[i] = delaySend[j] + song.delay.feedback * wetR[j];
      wetR[i] = song.delay.feedback * wetL[j];
      dry[2 * i] += song.delay.mix * wetL[i];
      dry[2 * i + 1] += song.delay.mix * wetR[i];
      reverbSend[i] += 0.5f * (wetL[i] + wetR[i]) * 0.5f;
    }
  }
  AddReverb(reverbSend, song.reverb, rate, dry);

  // Fold everything that rings past the loop's end back onto its start: played in a loop, the
  // track then sounds exactly as if it had always been playing.
  for (std::int64_t f = loopFrames; f < frames; ++f) {
    std::int64_t target = f % loopFrames;
    dry[std::size_t(target) * 2] += dry[std::size_t(f) * 2];
    dry[std::size_t(target) * 2 + 1] += dry[std::size_t(f) * 2 + 1];
  }
  dry.resize(std::size_t(loopFrames) * 2);
  SubtractMean(dry);
  Normalize(dry, RmsDb(dry), song.loudness, true);
  return std::make_shared<AudioClip>(song.name, sampleRate, dry, true);
}

ClipRef RenderRecipe(const SoundRecipe& recipe, int sampleRate) {
  if (const auto* fx = std::get_if<EffectRecipe>(&recipe)) return RenderEffect(*fx, sampleRate);
  return RenderMusic(std::get<MusicRecipe>(recipe), sampleRate);
}

}  // namespace velvoria::engine::synth
