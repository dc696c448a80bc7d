/*
 * Turns an argument list into Options or one line of error text. Two tables built for each call
 * drive the parsing: one maps plain switches to the bool they set, the other maps options with a
 * value to a description and a handler that checks and stores the value in the result. A single
 * loop walks the arguments from left to right and stops at the first it cannot accept; conflicts
 * between options are checked only after the loop, so their order on the line does not matter.
 * Callers must look at the error first, because on a refusal the options still hold what was
 * stored before it.
 */
#include "app/CommandLine.h"

#include "engine/platform/Clock.h"
#include "game/scenes/ScriptedPlayer.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace velvoria::app {

namespace {

// Accepts the text only when the whole of it is one number in range for T: "12" passes, while
// "12x", " 12", "+12" and an overflowing value are refused. For "12x" the conversion has already
// written 12 to out before the leftover x is noticed, so callers parse into a local and store it
// only on success.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Windows no larger than a screen can show: the largest in use are 8K (7680 x 4320), either way round.
// Larger ones would only cost memory (a 16384 x 16384 window takes gigabytes for a few frames).
constexpr int kMinWindowSide = 120;
// Bounds the longer side whichever way the window is turned, so 7680x7680 passes this limit and is
// refused by the pixel limit alone.
constexpr int kMaxWindowSide = 7680;
constexpr long long kMaxWindowPixels = 7680LL * 4320LL;

// Splits at the first x, so in "540x960x2" the second part is "960x2" and is refused as a number.
// Both outputs are written only after every check has passed, so a refused size leaves the
// previous one in place.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  int width = 0, height = 0;
  if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) return false;
  if (width < kMinWindowSide || height < kMinWindowSide || width > kMaxWindowSide || height > kMaxWindowSide)
    return false;
  // The sides can each be in range and the area still too large: 6000x6000 is 36,000,000 pixels
  // against a limit of 33,177,600.
  if (static_cast<long long>(width) * height > kMaxWindowPixels) return false;
  w = width;
  h = height;
  return true;
}

// An argument as an error line shows it: cut to a readable length (at a character boundary), since a
// script may hand over megabytes.
std::string Shown(const std::string& text) {
  constexpr std::size_t kShown = 60;
  if (text.size() <= kShown) return text;
  // The byte at cut is the first one dropped. While it is a UTF-8 continuation byte the cut moves
  // back, until it stands on the start of that character and the whole character is left out. With
  // a two-byte character at bytes 59 and 60, the cut goes from 60 to 59 and 59 bytes are kept.
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

// The limits and defaults in this text are typed by hand, so a change to the window constants, a
// handler's accepted words or a default in Options has to be repeated here.
std::string Usage() {
  return "Usage: velvoria [options]\n"
         "  --help                 show this help and exit\n"
         "  --version              show the version and exit\n"
         "  --scene start|map|game|gallery|windows\n"
         "                         the scene to open (default: start; gallery: every interface widget;\n"
         "                         windows: every level window and dialog)\n"
         "  --level N              the level to play in the game scene\n"
         "  --level-file PATH      play this level file in the game scene\n"
         "  --make-daily YYYY-MM-DD --out FILE\n"
         "                         make and prove the day's level and write its file, as the map does\n"
         "                         in the background (first on the command line; as velvoria-levels daily)\n"
         "  --seed S               seed of the board's random numbers (repeatable runs)\n"
         "  --profile DIR          folder of the save store (default: $XDG_DATA_HOME/velvoria)\n"
         "  --window WxH           window size in pixels (default 540x960): 120 to 7680 a side, at most\n"
         "                         7680x4320 in all (an 8K screen, either way round)\n"
         "  --fullscreen           start in desktop full screen (F11 toggles)\n"
         "  --renderer auto|gpu|software\n"
         "                         how the window is drawn: gpu through the graphics processor, software\n"
         "                         on the processor alone (SDL's software renderer); auto (default) takes\n"
         "                         the graphics processor when the display draws on one, else software\n"
         "  --headless             run without a window, on a manual clock\n"
         "  --frames N             run N frames, then exit\n"
         "  --seconds S            run S seconds of game time, then exit\n"
         "  --screenshot FILE.png  write the last frame to FILE.png\n"
         "  --frame-times FILE     write every frame's number and the milliseconds of its work (its\n"
         "                         steps and drawing, up to presenting) to FILE, one frame a line\n"
         "  --play \"x,y>x,y ...\"   drag stones from cell to cell, one move after another (in the game\n"
         "                         scene, at the saved level unless --level or --level-file says; on\n"
         "                         the title screen with --scene start), each once the board takes it;\n"
         "                         boosters as words: power@x,y  replace@x,y>x,y  meteor@x,y  mergeone@x,y\n"
         "                         and cancel@power (or replace, meteor, mergeone), skipped when none is "
         "owned;\n"
         "                         press@NAME presses the button NAME (see --list-buttons) as a\n"
         "                         player would, once it can be pressed, back presses the back key and\n"
         "                         tap@x,y taps a cell (a tutorial note), key@NAME presses a key by\n"
         "                         SDL's name (key@Right key@Return key@Escape: the board cursor,\n"
         "                         starting on cell 0,0, and the focus); a drag, booster word, tap or\n"
         "                         press that cannot be done within 10 s (no such cell or button, the\n"
         "                         board never free to touch) ends the run there with status 3\n"
         "  --list-buttons         print the name of every button of the scene at the end, one a line\n"
         "  --ads desktop|demo     the ads: desktop (default) never has an ad, so no video offer shows;\n"
         "                         demo loads stand-in ads: a card for 2 s with a close button, a\n"
         "                         rewarded video counting as watched when left to run out\n"
         "  --dump-json            print the scene as JSON at the end: the board's object (game scene)\n"
         "                         with \"scene\" (start, map, game, gallery or windows) and \"windows\" "
         "(the\n"
         "                         open windows, bottom first, by class name), \"windowsDrawn\" (the\n"
         "                         same in drawing order), in the game scene \"tutorial\", and \"texts\"\n"
         "                         (every label drawn: text, box in window pixels, font size in pixels,\n"
         "                         whether it fits), \"cursor\" (the board cursor's cell, or null)\n"
         "  --now YYYY-MM-DDTHH:MM:SS\n"
         "                         the local date and time the run starts at, for lives and their\n"
         "                         timers (default: the computer's clock); the clock runs on from there\n"
         "  --resume yes|no        answers the offer to go on with a level the game was interrupted in\n"
         "                         (a crash or a kill after its first move): yes opens that level where\n"
         "                         it stood, with the life reserved for it (a --play then plays on it);\n"
         "                         no gives it up, which costs that life; without it the start screen\n"
         "                         asks (buttons ResumeLevelYes and ResumeLevelNo)\n";
}

// Every element of args is read as an option, so the program's own name must not be among them. An
// option given twice keeps the later value: "--level 3 --level 5" gives 5. Finding --help does not
// end the parsing, so a bad argument after it still sets the error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  using Handler = std::function<bool(const std::string&)>;
  // Options taking a value: the handler checks and stores it.
  std::optional<std::string> unknownKey;  // a key@ word of --play that names no key
  // The text of each entry completes the error line "... needs ...". The handlers store through a
  // comma expression behind &&, so the assignment is reached only once the checks before it have
  // passed, and a refused value leaves the option as it was.
  const std::map<std::string, std::pair<const char*, Handler>> valued = {
      {"--frames",
       {"a whole number of frames above 0",
        [&](const std::string& v) {
          int n;
          return ParseNumber(v, n) && n > 0 && (o.frames = n, true);
        }}},
      {"--seconds",
       {"a number of seconds above 0",
        [&](const std::string& v) {
          double s;
          // The conversion to double also reads "inf" and "nan", which the finite check turns
          // away. The upper bound is exclusive: 999999 passes and 1000000 does not.
          return ParseNumber(v, s) && std::isfinite(s) && s > 0 && s < 1e6 && (o.seconds = s, true);
        }}},
      {"--screenshot",
       {"a .png file name",
        [&](const std::string& v) {
          // The length test comes first because substr would throw on a start position wrapped
          // around by a shorter text. It also refuses a bare ".png"; the ending is matched in
          // lower case only.
          return v.size() > 4 && v.substr(v.size() - 4) == ".png" && (o.screenshot = v, true);
        }}},
      {"--frame-times",
       {"a file name", [&](const std::string& v) { return !v.empty() && (o.frameTimes = v, true); }}},
      {"--profile", {"a folder", [&](const std::string& v) { return !v.empty() && (o.profile = v, true); }}},
      {"--seed",
       {"a whole number",
        [&](const std::string& v) {
          std::uint64_t s;
          // Zero is a valid seed and stays distinct from no seed, since the option is an optional.
          // A negative number is refused because the target type is unsigned.
          return ParseNumber(v, s) && (o.seed = s, true);
        }}},
      {"--window",
       {"WIDTHxHEIGHT from 120 to 7680 a side and at most 7680x4320 in all, e.g. 540x960",
        [&](const std::string& v) { return ParseSize(v, o.windowWidth, o.windowHeight); }}},
      {"--scene",
       {"start, map, game, gallery or windows",
        [&](const std::string& v) {
          return (v == "start" || v == "map" || v == "game" || v == "gallery" || v == "windows") &&
                 (o.scene = v, true);
        }}},
      {"--level",
       {"a level number from 1",
        [&](const std::string& v) {
          int n;
          // Only the range of the number is checked here, not whether such a level can be opened.
          return ParseNumber(v, n) && n >= 1 && n <= 100000 && (o.level = n, true);
        }}},
      {"--renderer",
       {"auto, gpu or software",
        [&](const std::string& v) {
          return (v == "auto" || v == "gpu" || v == "software") && (o.renderer = v, true);
        }}},
      {"--ads",
       {"desktop or demo",
        [&](const std::string& v) { return (v == "desktop" || v == "demo") && (o.ads = v, true); }}},
      {"--level-file",
       {"a level file", [&](const std::string& v) { return !v.empty() && (o.levelFile = v, true); }}},
      {"--now",
       {"a local date and time like 2024-03-10T12:00:00",
        [&](const std::string& v) {
          auto moment = engine::ParseLocalMoment(v);
          return moment && (o.now = *moment, true);
        }}},
      {"--resume",
       {"yes or no",
        [&](const std::string& v) { return (v == "yes" || v == "no") && (o.resume = v, true); }}},
      {"--play",
       {"moves like \"3,4>3,5 press@OkButton back\"",
        [&](const std::string& v) {
          // Asked before the general parse so that the error can name the offending key; the
          // generic message would show only the whole script.
          if (const auto name = UnknownKeyName(v)) {
            unknownKey = *name;
            return false;
          }
          // The parsed moves serve only as a check and are dropped; the option keeps the text.
          return ParseScriptedMoves(v).has_value() && (o.play = v, true);
        }}},
  };
  const std::map<std::string, bool*> flags = {
      {"--help", &o.help},
      {"-h", &o.help},
      {"--version", &o.version},
      {"--headless", &o.headless},
      {"--fullscreen", &o.fullscreen},
      {"--dump-json", &o.dumpJson},
      {"--list-buttons", &o.listButtons},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Only arguments starting with two dashes are split, and at the first equals sign, so
    // "--profile=a=b" gives the value "a=b".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      // Kept apart from the value itself, because "--profile=" has an empty value that must reach
      // the handler and be refused, not be replaced by the next argument.
      inlineValue = true;
    }
    // A switch takes no value: "--headless=1" is passed over here, is not found among the valued
    // options either, and ends as an unknown option.
    if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
      *f->second = true;
      continue;
    }
    auto v = valued.find(arg);
    if (v == valued.end()) {
      r.error = "unknown option '" + Shown(args[i]) + "' (try --help)";
      return r;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        r.error = arg + " needs " + v->second.first;
        return r;
      }
      // The next argument is taken as the value even when it begins with dashes, so "--profile
      // --headless" names a folder "--headless". Advancing i keeps the loop from reading it again
      // as an option.
      value = args[++i];
    }
    if (!v->second.second(value)) {
      // This general message is replaced just below when the --play handler has recorded an
      // unknown key.
      r.error = arg + " needs " + v->second.first + ", not '" + Shown(value) + "'";
      if (unknownKey)
        r.error = arg + ": no key is named '" + Shown(*unknownKey) + "' in key@" + Shown(*unknownKey) +
                  " (SDL's key names, like key@Right key@Return key@Escape)";
      return r;
    }
  }
  if (o.frames && o.seconds) r.error = "--frames and --seconds cannot be used together";
  // The resumed level is the interrupted one; another level named beside it would contradict it.
  if (o.resume == "yes" && (o.level || !o.levelFile.empty() || (!o.scene.empty() && o.scene != "game")))
    r.error =
        "--resume yes opens the interrupted level: it goes with neither --level, --level-file nor --scene";
  // When both conflicts above apply, the second message has replaced the first, so the error
  // remains a single line.
  return r;
}

}  // namespace velvoria::app
