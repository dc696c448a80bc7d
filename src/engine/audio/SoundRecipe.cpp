/*
 * Turns the JSON text of one sound recipe into a checked EffectRecipe or MusicRecipe, or into one
 * error message that names the offending value. ParseSoundRecipe reads the name and type, then
 * hands a single Reader to ReadEffect or ReadMusic, which pass it on down to layers, instruments,
 * sections and voices. The Reader is the shared state: after a failure the helpers still return
 * partly filled values, so a result counts only while Ok() holds. Music is read in dependency
 * order, with metre, instruments and phrases before the sections that use them, and the form last.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

namespace velvoria::engine::synth {

namespace {

using Json = nlohmann::json;

// Walks a recipe keeping the path of the value being read, so errors can name it; the first error
// is kept and later reads become no-ops.
class Reader {
 public:
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // An empty error_ means success, so the message must never be empty; the path and colon put in
  // front of it guarantee that. A later failure, often a mere consequence of the first, is
  // dropped.
  void Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) error_ = path + ": " + what;
  }

  // Reports a non-object or a key outside `allowed`, so a misspelt optional key becomes an error
  // instead of silently leaving the default in place. The result is the state of the whole reader,
  // not of this object alone: it is also false when something failed earlier, and callers then
  // skip the object's fields.
  bool Keys(const Json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) {
    if (!obj.is_object()) {
      Fail(path, "must be an object");
      return false;
    }
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool known = false;
      for (auto a : allowed) known = known || a == it.key();
      if (!known) Fail(path, "unknown key '" + it.key() + "'");
    }
    return Ok();
  }

  void Number(const Json& obj, const char* key, const std::string& path, float& out, float lo, float hi) {
    // An absent key leaves `out` untouched, so whatever the caller put there is the default. The
    // test must come before obj[key]: on a const object nlohmann's operator[] may not be given a
    // missing key.
    if (!obj.contains(key)) return;
    const Json& v = obj[key];
    if (!v.is_number()) return Fail(path + "." + key, "must be a number");
    double d = v.get<double>();
    // Checked as a double before narrowing, so a value too large for a float is refused here and
    // never converted. A refused value leaves `out` as it was.
    if (!std::isfinite(d) || d < lo || d > hi) return Fail(path + "." + key, "must be " + Range(lo, hi));
    out = float(d);
  }

  void Integer(const Json& obj, const char* key, const std::string& path, int& out, int lo, int hi) {
    if (!obj.contains(key)) return;
    const Json& v = obj[key];
    // The test goes by how the number is written: 4 passes, while 4.0 is stored as a
    // floating-point value and is refused.
    if (!v.is_number_integer()) return Fail(path + "." + key, "must be a whole number");
    // Read in a wider type than `out` so that the range is tested before narrowing: 4294967297 is
    // refused here, where a cast to a 32-bit int would first have turned it into 1.
    auto i = v.get<long long>();
    if (i < lo || i > hi)
      return Fail(path + "." + key, "must be " + std::to_string(lo) + ".." + std::to_string(hi));
    out = int(i);
  }

  // Returns nothing both for an absent key and for a value that is not text; only the second is an
  // error. A caller that needs the key has to report its absence itself.
  std::optional<std::string> Text(const Json& obj, const char* key, const std::string& path) {
    if (!obj.contains(key)) return std::nullopt;
    if (!obj[key].is_string()) {
      Fail(path + "." + key, "must be text");
      return std::nullopt;
    }
    return obj[key].get<std::string>();
  }

  // A pitch given either as "note": "C5" or as "freq": Hz.
  void Pitch(const Json& obj, const std::string& path, float& frequency) {
    // Both keys may be present, and then the note wins because it is applied second. With neither,
    // `frequency` keeps the caller's value.
    Number(obj, "freq", path, frequency, 1.0f, 20000.0f);
    if (auto note = Text(obj, "note", path)) {
      auto n = ParseNoteName(*note);
      if (!n) return Fail(path + ".note", "'" + *note + "' is no note");
      frequency = NoteFrequency(float(*n));
    }
  }

  void Voice(const Json& obj, const std::string& path, VoiceSettings& v);

 private:
  static std::string Range(float lo, float hi) {
    // std::to_string prints six decimals, so trailing zeros are cut, then a bare point: 0.05 goes
    // from "0.050000" to "0.05", and 20000 from "20000.000000" to "20000." to "20000". The point
    // stops the first cut, which keeps the zeros of the whole part.
    auto fmt = [](float x) {
      std::string s = std::to_string(x);
      s.erase(s.find_last_not_of('0') + 1);
      if (s.back() == '.') s.pop_back();
      return s;
    };
    return fmt(lo) + ".." + fmt(hi);
  }
  std::string error_;
};

// Layers and instruments hold voice keys side by side with keys of their own, so their readers
// combine this set with a second one instead of calling Keys. Voice does not look for unknown keys
// at its top level; a setting added there must be added to this set too, or recipes using it are
// refused.
bool IsVoiceKey(const std::string& key) {
  static const std::set<std::string> kVoiceKeys = {"wave",    "pulseWidth", "partials", "unison", "detune",
                                                   "noise",   "env",        "fm",       "filter", "vibrato",
                                                   "tremolo", "sweep",      "drive",    "gain",   "pan"};
  return kVoiceKeys.count(key) > 0;
}

// Overwrites only the settings that are present in `obj`, so `v` must arrive holding its defaults.
// The nested objects are checked with Keys, and their fields are read only if nothing has failed
// so far.
void Reader::Voice(const Json& obj, const std::string& path, VoiceSettings& v) {
  if (auto wave = Text(obj, "wave", path)) {
    static const std::map<std::string, Waveform> kWaves = {{"sine", Waveform::Sine},
                                                           {"triangle", Waveform::Triangle},
                                                           {"saw", Waveform::Saw},
                                                           {"square", Waveform::Square},
                                                           {"noise", Waveform::Noise}};
    auto it = kWaves.find(*wave);
    if (it == kWaves.end()) return Fail(path + ".wave", "unknown wave '" + *wave + "'");
    v.wave = it->second;
  }
  Number(obj, "pulseWidth", path, v.pulseWidth, 0.05f, 0.95f);
  if (obj.contains("partials")) {
    const Json& list = obj["partials"];
    if (!list.is_array() || list.empty())
      return Fail(path + ".partials", "must be a list of [ratio, gain, decay]");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& p = list[i];
      std::string where = path + ".partials[" + std::to_string(i) + "]";
      if (!p.is_array() || p.size() < 2 || p.size() > 3)
        return Fail(where, "must be [ratio, gain] or [ratio, gain, decay]");
      for (const auto& x : p)
        if (!x.is_number() || x.get<double>() <= 0.0 || x.get<double>() > 64.0)
          return Fail(where, "values must be 0..64");
      // A pair gets a decay of 1, so [2, 0.5] is stored as {2, 0.5, 1}.
      v.partials.push_back({p[0].get<float>(), p[1].get<float>(), p.size() == 3 ? p[2].get<float>() : 1.0f});
    }
  }
  Integer(obj, "unison", path, v.unison, 1, 7);
  Number(obj, "detune", path, v.detune, 0.0f, 100.0f);
  Number(obj, "noise", path, v.noise, 0.0f, 1.0f);
  if (obj.contains("env")) {
    const Json& e = obj["env"];
    std::string p = path + ".env";
    if (Keys(e, p, {"attack", "hold", "decay", "sustain", "release", "curve"})) {
      Number(e, "attack", p, v.env.attack, 0.0f, 30.0f);
      Number(e, "hold", p, v.env.hold, 0.0f, 30.0f);
      Number(e, "decay", p, v.env.decay, 0.0f, 30.0f);
      Number(e, "sustain", p, v.env.sustain, 0.0f, 1.0f);
      Number(e, "release", p, v.env.release, 0.0f, 30.0f);
      Number(e, "curve", p, v.env.curve, 0.0f, 20.0f);
    }
  }
  if (obj.contains("fm")) {
    const Json& f = obj["fm"];
    std::string p = path + ".fm";
    if (Keys(f, p, {"ratio", "index", "indexEnd", "time"})) {
      Number(f, "ratio", p, v.fm.ratio, 0.01f, 32.0f);
      Number(f, "index", p, v.fm.index, 0.0f, 50.0f);
      // The end value starts out equal to the index just read, so a recipe giving only "index"
      // gets a constant one. This has to stay between the two reads: earlier it would copy the
      // default, later it would overwrite a given "indexEnd".
      v.fm.indexEnd = v.fm.index;
      Number(f, "indexEnd", p, v.fm.indexEnd, 0.0f, 50.0f);
      Number(f, "time", p, v.fm.time, 0.0f, 30.0f);
    }
  }
  if (obj.contains("filter")) {
    const Json& f = obj["filter"];
    std::string p = path + ".filter";
    if (Keys(f, p, {"type", "cutoff", "cutoffEnd", "time", "q", "keyTrack"})) {
      static const std::map<std::string, FilterType> kTypes = {{"lowpass", FilterType::LowPass},
                                                               {"highpass", FilterType::HighPass},
                                                               {"bandpass", FilterType::BandPass}};
      auto type = Text(f, "type", p);
      // The type is the one required key of a filter: a missing one and an unknown one both end up
      // at kTypes.end() and fail below.
      auto it = type ? kTypes.find(*type) : kTypes.end();
      if (it == kTypes.end()) return Fail(p + ".type", "must be lowpass, highpass or bandpass");
      v.filter.type = it->second;
      Number(f, "cutoff", p, v.filter.cutoff, 10.0f, 20000.0f);
      // Same order as for the fm index: "cutoff": 800 alone gives 800 to 800, a filter that does
      // not move.
      v.filter.cutoffEnd = v.filter.cutoff;
      Number(f, "cutoffEnd", p, v.filter.cutoffEnd, 10.0f, 20000.0f);
      Number(f, "time", p, v.filter.time, 0.0f, 60.0f);
      Number(f, "q", p, v.filter.q, 0.1f, 20.0f);
      Number(f, "keyTrack", p, v.filter.keyTrack, 0.0f, 1.0f);
    }
  }
  if (obj.contains("vibrato")) {
    const Json& f = obj["vibrato"];
    std::string p = path + ".vibrato";
    if (Keys(f, p, {"rate", "depth", "delay"})) {
      Number(f, "rate", p, v.vibrato.rate, 0.0f, 40.0f);
      Number(f, "depth", p, v.vibrato.depth, 0.0f, 12.0f);
      Number(f, "delay", p, v.vibrato.delay, 0.0f, 10.0f);
    }
  }
  if (obj.contains("tremolo")) {
    const Json& f = obj["tremolo"];
    std::string p = path + ".tremolo";
    if (Keys(f, p, {"rate", "depth"})) {
      Number(f, "rate", p, v.tremolo.rate, 0.0f, 80.0f);
      Number(f, "depth", p, v.tremolo.depth, 0.0f, 1.0f);
    }
  }
  if (obj.contains("sweep")) {
    const Json& f = obj["sweep"];
    std::string p = path + ".sweep";
    if (Keys(f, p, {"from", "to", "time"})) {
      Number(f, "from", p, v.sweepFrom, -48.0f, 48.0f);
      Number(f, "to", p, v.sweepTo, -48.0f, 48.0f);
      Number(f, "time", p, v.sweepTime, 0.0f, 30.0f);
    }
  }
  Number(obj, "drive", path, v.drive, 0.0f, 20.0f);
  Number(obj, "gain", path, v.gain, 0.0f, 4.0f);
  Number(obj, "pan", path, v.pan, -1.0f, 1.0f);
}

// Serves both kinds of recipe. The delay goes by the name `delayKey`, "delay" in an effect and
// "beats" in music, and lands in echo.delay either way, so the unit of that field depends on which
// recipe holds it.
void ReadEcho(Reader& r, const Json& obj, const std::string& path, EchoSettings& echo, const char* delayKey) {
  if (!r.Keys(obj, path, {delayKey, "feedback", "mix"})) return;
  r.Number(obj, delayKey, path, echo.delay, 0.001f, 8.0f);
  r.Number(obj, "feedback", path, echo.feedback, 0.0f, 0.95f);
  r.Number(obj, "mix", path, echo.mix, 0.0f, 2.0f);
}

void ReadReverb(Reader& r, const Json& obj, const std::string& path, ReverbSettings& reverb) {
  if (!r.Keys(obj, path, {"size", "damp", "mix"})) return;
  r.Number(obj, "size", path, reverb.size, 0.0f, 1.0f);
  r.Number(obj, "damp", path, reverb.damp, 0.0f, 1.0f);
  r.Number(obj, "mix", path, reverb.mix, 0.0f, 4.0f);
}

// Turns the parser's own message into a reader failure at `path`. An empty result therefore always
// comes with an error recorded.
std::optional<Sequence> ReadSequence(Reader& r, const std::string& text, bool degrees,
                                     const std::string& path) {
  std::string error;
  auto seq = ParseSequence(text, degrees, error);
  if (!seq) r.Fail(path, error);
  return seq;
}

EffectRecipe ReadEffect(Reader& r, const Json& doc, const std::string& name) {
  EffectRecipe fx;
  fx.name = name;
  // The result is not needed: an unknown key is already recorded, and ParseSoundRecipe discards
  // the recipe at the end whatever is read after this.
  r.Keys(doc, name, {"name", "type", "loudness", "tempo", "layers", "echo", "reverb"});
  r.Number(doc, "loudness", name, fx.loudness, -60.0f, -1.0f);
  r.Number(doc, "tempo", name, fx.tempo, 20.0f, 1200.0f);
  if (doc.contains("echo")) ReadEcho(r, doc["echo"], name + ".echo", fx.echo, "delay");
  if (doc.contains("reverb")) ReadReverb(r, doc["reverb"], name + ".reverb", fx.reverb);
  if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty()) {
    r.Fail(name + ".layers", "must be a list of at least one layer");
    return fx;
  }
  const Json& layers = doc["layers"];
  // Stops after the first bad layer, since only the first error is kept. If something above has
  // already failed, no layer is read at all.
  for (std::size_t i = 0; i < layers.size() && r.Ok(); ++i) {
    const Json& l = layers[i];
    std::string path = name + ".layers[" + std::to_string(i) + "]";
    if (!l.is_object()) {
      r.Fail(path, "must be an object");
      break;
    }
    for (auto it = l.begin(); it != l.end(); ++it) {
      static const std::set<std::string> kLayerKeys = {"start", "freq",   "note",  "gate",
                                                       "notes", "legato", "tempo", "transpose"};
      if (!IsVoiceKey(it.key()) && !kLayerKeys.count(it.key()))
        r.Fail(path, "unknown key '" + it.key() + "'");
    }
    EffectLayer layer;
    // The voice settings lie directly in the layer object, beside "start", "notes" and the rest,
    // so the same object and path are passed on.
    r.Voice(l, path, layer.voice);
    r.Number(l, "start", path, layer.start, 0.0f, 30.0f);
    r.Pitch(l, path, layer.frequency);
    r.Number(l, "gate", path, layer.gate, 0.0005f, 30.0f);
    r.Number(l, "legato", path, layer.legato, 0.05f, 4.0f);
    r.Integer(l, "transpose", path, layer.transpose, -48, 48);
    r.Number(l, "tempo", path, layer.tempo, 20.0f, 1200.0f);
    if (auto notes = r.Text(l, "notes", path)) layer.notes = ReadSequence(r, *notes, false, path + ".notes");
    fx.layers.push_back(std::move(layer));
  }
  // Measured only when everything was read properly, as Seconds() works on the layers' notes and
  // tempos. The message rounds the length up, so that one slightly over a whole-second limit is
  // not printed as equal to it.
  if (r.Ok() && fx.Seconds() > kMaxEffectSeconds)
    r.Fail(name + ".layers", "make an effect of " + std::to_string(int(std::ceil(fx.Seconds()))) +
                                 " s, longer than the " + std::to_string(int(kMaxEffectSeconds)) +
                                 " s an effect may last");
  return fx;
}

Instrument ReadInstrument(Reader& r, const Json& obj, const std::string& path) {
  Instrument inst;
  if (!obj.is_object()) {
    r.Fail(path, "must be an object");
    return inst;
  }
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    static const std::set<std::string> kKeys = {"reverb",         "delay",  "humanize",
                                                "velocityJitter", "legato", "drum"};
    if (!IsVoiceKey(it.key()) && !kKeys.count(it.key())) r.Fail(path, "unknown key '" + it.key() + "'");
  }
  r.Voice(obj, path, inst.voice);
  r.Number(obj, "reverb", path, inst.reverbSend, 0.0f, 2.0f);
  r.Number(obj, "delay", path, inst.delaySend, 0.0f, 2.0f);
  r.Number(obj, "humanize", path, inst.humanize, 0.0f, 0.05f);
  r.Number(obj, "velocityJitter", path, inst.velocityJitter, 0.0f, 0.5f);
  r.Number(obj, "legato", path, inst.legato, 0.05f, 4.0f);
  if (obj.contains("drum")) {
    const Json& d = obj["drum"];
    std::string p = path + ".drum";
    if (r.Keys(d, p, {"freq", "note", "gate"})) {
      // The mere presence of "drum" sets a frequency, so an empty drum object still yields a drum
      // at 100 Hz. "freq" or "note" then replaces it.
      inst.drumFrequency = 100.0f;
      r.Pitch(d, p, inst.drumFrequency);
      r.Number(d, "gate", p, inst.drumGate, 0.001f, 4.0f);
    }
  }
  return inst;
}

// Notes of a part: a phrase name, a list of phrase names (or literal texts), or a literal text.
std::optional<std::string> PhraseText(Reader& r, const Json& value,
                                      const std::map<std::string, std::string>& phrases,
                                      const std::string& path) {
  // Resolves one text. One that matches no phrase name is passed on as literal notes, so a
  // misspelt phrase name is not noticed here; it is left to the sequence parser. Phrases are not
  // expanded inside one another.
  auto one = [&](const Json& v) -> std::optional<std::string> {
    if (!v.is_string()) {
      r.Fail(path, "must be text or a list of texts");
      return std::nullopt;
    }
    std::string s = v.get<std::string>();
    auto it = phrases.find(s);
    return it != phrases.end() ? it->second : s;
  };
  if (!value.is_array()) return one(value);
  std::string all;
  for (const auto& v : value) {
    auto s = one(v);
    if (!s) return std::nullopt;
    // Joins the entries with a bar sign between them: "C4 D4" and "E4 F4" become "C4 D4 | E4 F4".
    // Nothing is put in front of the first text.
    if (!all.empty()) all += " | ";
    all += *s;
  }
  return all;
}

// True when a whole number of copies of the part fills the section: 2 beats in 8 gives n = 4 and
// passes, 3 in 8 gives 2.67 and fails, 16 in 8 gives 0.5 and fails. The tolerance absorbs rounding
// in beat lengths such as thirds, and the last test refuses a section of no beats, where n is 0.
bool TilesSection(double partBeats, double sectionBeats) {
  if (partBeats <= 0.0) return false;
  double n = sectionBeats / partBeats;
  return std::fabs(n - std::round(n)) < 1e-6 && std::round(n) >= 1.0;
}

// Needs song.beatsPerBar and song.instruments to be filled in already. The first sets the
// section's length in beats, the second is what the parts' instrument names are checked against.
MusicSection ReadSection(Reader& r, const Json& obj, const MusicRecipe& song,
                         const std::map<std::string, std::string>& phrases, const std::string& path) {
  MusicSection section;
  if (!r.Keys(obj, path, {"bars", "chords", "parts"})) return section;
  // Zero lies outside the accepted 1..256, so it can stand for "not given". After a refused value
  // it is still 0, but then the range error came first and is the one kept.
  int bars = 0;
  r.Integer(obj, "bars", path, bars, 1, 256);
  if (bars == 0) r.Fail(path + ".bars", "is required");
  section.beats = double(bars) * song.beatsPerBar;
  if (auto chords = r.Text(obj, "chords", path)) {
    std::string error;
    auto spans = ParseProgression(*chords, song.beatsPerBar, error);
    if (!spans) {
      r.Fail(path + ".chords", error);
    } else {
      // The end of the last chord is taken as the length of the whole progression, which relies on
      // the spans being in order of time.
      double length = spans->empty() ? 0.0 : spans->back().start + spans->back().length;
      // A failure here also keeps the loop below from starting. That matters for an empty
      // progression: its length is 0, so the offset would never advance. In a good one, 8 beats of
      // chords in a 16-beat section are copied once, at offset 8; `n` is fixed beforehand so that
      // only the original spans are copied, not those just added.
      if (!TilesSection(length, section.beats)) r.Fail(path + ".chords", "must fill the section's bars");
      // Repeat a shorter progression through the section.
      for (double offset = length; r.Ok() && offset < section.beats - 1e-6; offset += length)
        for (std::size_t i = 0, n = spans->size(); i < n; ++i)
          spans->push_back({(*spans)[i].start + offset, (*spans)[i].length, (*spans)[i].chord});
      section.chords = std::move(*spans);
    }
  }
  if (!obj.contains("parts") || !obj["parts"].is_array()) {
    r.Fail(path + ".parts", "must be a list");
    return section;
  }
  const Json& parts = obj["parts"];
  for (std::size_t i = 0; i < parts.size() && r.Ok(); ++i) {
    const Json& p = parts[i];
    std::string where = path + ".parts[" + std::to_string(i) + "]";
    if (!r.Keys(p, where,
                {"instrument", "notes", "pattern", "harmony", "steps", "stepsPerBeat", "octave", "floor",
                 "transpose", "velocity"}))
      break;
    MusicPart part;
    auto inst = r.Text(p, "instrument", where);
    if (!inst || !song.instruments.count(*inst)) {
      r.Fail(where + ".instrument", inst ? "unknown instrument '" + *inst + "'" : "is required");
      break;
    }
    part.instrument = *inst;
    // The four keys are alternative ways to write what the part plays, and the code below relies
    // on exactly one: without any of them it would go on to look up "harmony" in an object that
    // lacks it.
    int kinds = int(p.contains("notes")) + int(p.contains("pattern")) + int(p.contains("harmony")) +
                int(p.contains("steps"));
    if (kinds != 1) {
      r.Fail(where, "needs exactly one of notes, pattern, harmony, steps");
      break;
    }
    r.Integer(p, "octave", where, part.octave, 0, 8);
    r.Integer(p, "transpose", where, part.transpose, -48, 48);
    r.Number(p, "velocity", where, part.velocity, 0.0f, 2.0f);
    r.Integer(p, "stepsPerBeat", where, part.stepsPerBeat, 1, 8);
    if (auto floor = r.Text(p, "floor", where)) {
      auto n = ParseNoteName(*floor);
      if (!n)
        r.Fail(where + ".floor", "'" + *floor + "' is no note");
      else
        part.voicingFloor = *n;
    }
    if (p.contains("steps")) {
      part.kind = PartKind::Steps;
      if (!p["steps"].is_string()) {
        r.Fail(where + ".steps", "must be text");
        break;
      }
      // Only x, o and . count as steps. Bar signs and spaces are there for the eye and are
      // dropped, so they do not affect the length worked out below.
      for (char c : p["steps"].get<std::string>()) {
        if (c == 'x' || c == 'o' || c == '.')
          part.steps += c;
        else if (c != '|' && c != ' ')
          r.Fail(where + ".steps", std::string("unknown step '") + c + "'");
      }
      // Sixteen steps at 4 per beat make 4 beats, which fill a section of one or more 4-beat bars.
      // stepsPerBeat must have been read by now. A text without any steps comes to 0 beats and is
      // refused by TilesSection.
      double beats = double(part.steps.size()) / part.stepsPerBeat;
      if (!TilesSection(beats, section.beats)) r.Fail(where + ".steps", "must fill the section's bars");
    } else {
      const char* key = p.contains("notes") ? "notes" : p.contains("pattern") ? "pattern" : "harmony";
      part.kind = p.contains("notes")     ? PartKind::Notes
                  : p.contains("pattern") ? PartKind::Pattern
                                          : PartKind::Harmony;
      // Patterns and harmonies are written in degrees, which mean nothing without a chord to count
      // from; plain notes need none.
      if (part.kind != PartKind::Notes && section.chords.empty()) r.Fail(where, "needs the section's chords");
      auto text = PhraseText(r, p[key], phrases, where + "." + key);
      if (!text) break;
      if (part.kind == PartKind::Harmony) {
        // Harmony rhythms use x for a chord hit; reuse the degree reader by reading x as degree 1.
        std::string t = *text;
        for (char& c : t)
          if (c == 'x') c = '1';
        text = t;
      }
      auto seq = ReadSequence(r, *text, part.kind != PartKind::Notes, where + "." + key);
      if (!seq) break;
      // Text of a single bar may be shorter than the metre, such as 2 beats repeated through a
      // 4-beat bar, and is checked only by the tiling test below. Once there are several bars,
      // each must match the metre, so that a miscounted bar is named even when another one makes
      // up for it in the total.
      if (part.kind == PartKind::Notes && seq->barLengths.size() > 1) {
        for (std::size_t b = 0; b < seq->barLengths.size(); ++b)
          if (std::fabs(seq->barLengths[b] - song.beatsPerBar) > 1e-6)
            r.Fail(where + ".notes", "bar " + std::to_string(b + 1) + " has " +
                                         std::to_string(seq->barLengths[b]) + " beats, not " +
                                         std::to_string(song.beatsPerBar));
      }
      if (!TilesSection(seq->length, section.beats))
        r.Fail(where + "." + key, "must fill the section's bars");
      // Stored at its own length, unlike the chords, which were written out in full above. Whoever
      // plays the part has to repeat it to fill section.beats.
      part.sequence = std::move(*seq);
    }
    section.parts.push_back(std::move(part));
  }
  return section;
}

MusicRecipe ReadMusic(Reader& r, const Json& doc, const std::string& name) {
  MusicRecipe song;
  song.name = name;
  r.Keys(doc, name,
         {"name", "type", "tempo", "beatsPerBar", "swing", "loudness", "seed", "reverb", "delay",
          "instruments", "phrases", "sections", "form"});
  r.Number(doc, "tempo", name, song.tempo, 30.0f, 300.0f);
  r.Integer(doc, "beatsPerBar", name, song.beatsPerBar, 2, 12);
  r.Number(doc, "swing", name, song.swing, 0.0f, 0.6f);
  r.Number(doc, "loudness", name, song.loudness, -40.0f, -6.0f);
  // Read through a signed int, as that is what Integer handles; the lower bound of 0 keeps the
  // cast below from wrapping.
  int seed = 1;
  r.Integer(doc, "seed", name, seed, 0, 1 << 30);
  song.seed = std::uint32_t(seed);
  if (doc.contains("reverb")) ReadReverb(r, doc["reverb"], name + ".reverb", song.reverb);
  if (doc.contains("delay")) ReadEcho(r, doc["delay"], name + ".delay", song.delay, "beats");
  if (!doc.contains("instruments") || !doc["instruments"].is_object()) {
    r.Fail(name + ".instruments", "must be an object");
    return song;
  }
  for (auto it = doc["instruments"].begin(); it != doc["instruments"].end() && r.Ok(); ++it)
    song.instruments[it.key()] = ReadInstrument(r, it.value(), name + ".instruments." + it.key());
  // Phrases live only while the recipe is being read: the parts take over their text, and the
  // finished song does not refer to them.
  std::map<std::string, std::string> phrases;
  if (doc.contains("phrases")) {
    if (!doc["phrases"].is_object())
      r.Fail(name + ".phrases", "must be an object");
    else
      for (auto it = doc["phrases"].begin(); it != doc["phrases"].end(); ++it) {
        if (!it.value().is_string())
          r.Fail(name + ".phrases." + it.key(), "must be text");
        else
          phrases[it.key()] = it.value().get<std::string>();
      }
  }
  // Every section is checked, even one the form never names, but only those in the form reach the
  // song.
  std::map<std::string, MusicSection> sections;
  if (!doc.contains("sections") || !doc["sections"].is_object()) {
    r.Fail(name + ".sections", "must be an object");
    return song;
  }
  for (auto it = doc["sections"].begin(); it != doc["sections"].end() && r.Ok(); ++it) {
    MusicSection s = ReadSection(r, it.value(), song, phrases, name + ".sections." + it.key());
    s.name = it.key();
    sections[it.key()] = std::move(s);
  }
  if (!doc.contains("form") || !doc["form"].is_array() || doc["form"].empty()) {
    r.Fail(name + ".form", "must be a list of section names");
    return song;
  }
  for (const auto& f : doc["form"]) {
    auto it = f.is_string() ? sections.find(f.get<std::string>()) : sections.end();
    if (it == sections.end()) {
      r.Fail(name + ".form", "names an unknown section " + f.dump());
      break;
    }
    // Each entry is a full copy of its section, so a repeated section costs memory every time. The
    // shortest one is a single bar of 2 beats at tempo 300, 2 * 60 / 300 = 0.4 s.
    song.form.push_back(it->second);
    // Checked as the form grows, so a list repeating a section thousands of times is refused after a
    // few hundred copies at most (a section lasts at least 0.4 s).
    if (song.Seconds() > kMaxMusicSeconds) {
      r.Fail(name + ".form", "makes a track longer than the " + std::to_string(int(kMaxMusicSeconds)) +
                                 " s a track may last");
      break;
    }
  }
  return song;
}

}  // namespace

// The moment the last layer stops, counted from the start of the effect. Envelope releases and the
// tails of echo and reverb are not included.
double EffectRecipe::Seconds() const {
  double end = 0.0;
  for (const auto& layer : layers) {
    // Used only for a layer without notes; a negative gate counts as no length.
    double length = std::max(0.0f, layer.gate);
    if (layer.notes) {
      // The last note may be held past its written end, up to its legato.
      const double secondsPerBeat = 60.0 / (layer.tempo > 0.0f ? layer.tempo : tempo);
      // The latest end is sought over all items, since a long note may outlast one that starts
      // after it. At tempo 120 a beat is 0.5 s, so a last note at beat 3 of length 1 with legato
      // 1.5 ends at beat 4.5, or 2.25 s. A legato below 1 counts as 1, so shortened notes keep
      // their written length here.
      double beats = 0.0;
      for (const auto& item : layer.notes->items)
        beats = std::max(beats, item.start + item.length * std::max(1.0f, layer.legato));
      length = beats * secondsPerBeat;
    }
    end = std::max(end, double(layer.start) + length);
  }
  return end;
}

double MusicRecipe::Beats() const {
  double beats = 0.0;
  for (const auto& s : form) beats += s.beats;
  return beats;
}

// Returns a recipe and leaves `error` alone, or returns nothing and sets it. The `false` makes the
// JSON library hand back a discarded value for malformed text instead of throwing.
std::optional<SoundRecipe> ParseSoundRecipe(std::string_view json, std::string& error) {
  Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "must be a JSON object";
    return std::nullopt;
  }
  Reader r;
  auto name = r.Text(doc, "name", "recipe");
  auto type = r.Text(doc, "type", "recipe");
  // For a name that is not text, Text has already recorded "must be text", and this second message
  // is dropped.
  if (!name || name->empty()) r.Fail("recipe.name", "is required");
  if (!type || (*type != "effect" && *type != "music"))
    r.Fail("recipe.type", "must be \"effect\" or \"music\"");
  std::optional<SoundRecipe> result;
  // Ok() here guarantees that both `name` and `type` hold a value, which makes the dereferences
  // below valid. From here on the recipe's own name replaces "recipe" at the head of error paths.
  if (r.Ok()) {
    if (*type == "effect")
      result = ReadEffect(r, doc, *name);
    else
      result = ReadMusic(r, doc, *name);
  }
  // Asked again because the readers return a recipe even after a failure; that partial one is
  // thrown away here.
  if (!r.Ok()) {
    error = r.Error();
    return std::nullopt;
  }
  return result;
}

}  // namespace velvoria::engine::synth
