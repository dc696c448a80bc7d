#include "game/services/Localisation.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/assets/ResourceLoader.h"
#include "engine/platform/DeviceLanguage.h"

namespace velvoria {

namespace {

constexpr std::string_view kFolder = "Localisation/";
constexpr Languages kFallback = Languages::English;

// Line (from 1) of a byte offset into the text.
int LineAt(std::string_view text, std::ptrdiff_t offset) {
  auto end = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, std::ptrdiff_t(text.size())));
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::ptrdiff_t(end), '\n'));
}

// A name from the file as an error shows it: cut to a readable length (at a character boundary), since
// a hostile file may carry names of megabytes.
std::string Shown(std::string_view name) {
  constexpr std::size_t kShown = 60;
  if (name.size() <= kShown) return std::string(name);
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut)) + "...";
}

// Appends the element's text with the markup taken out: every text and CDATA piece below it, in
// document order. Stops and returns false as soon as the text would pass `limit` bytes. The walk keeps
// no stack of its own (it climbs back through the parents), so markup nested as deep as the file allows
// cannot overflow the program's.
bool AppendInnerText(const pugi::xml_node& element, std::string& out, std::size_t limit) {
  pugi::xml_node node = element.first_child();
  while (node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      const std::string_view piece = node.value();
      if (piece.size() > limit - out.size()) return false;
      out += piece;
    }
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != element && !node.next_sibling()) node = node.parent();
    if (node == element) break;
    node = node.next_sibling();
  }
  return true;
}

// Where a stray node starts: for text, its first visible character rather than the line break before.
std::ptrdiff_t NodeOffset(std::string_view text, const pugi::xml_node& node) {
  std::ptrdiff_t offset = node.offset_debug();
  if (node.type() == pugi::node_pcdata)
    while (offset >= 0 && offset < std::ptrdiff_t(text.size()) &&
           std::string_view(" \t\r\n").find(text[std::size_t(offset)]) != std::string_view::npos)
      ++offset;
  return offset;
}

std::string Describe(const pugi::xml_node& node) {
  switch (node.type()) {
    case pugi::node_comment:
      return "a comment stands between the strings";
    case pugi::node_pcdata:
    case pugi::node_cdata:
      return "text stands between the strings";
    case pugi::node_element:
      return "element <" + Shown(node.name()) + "> has no name attribute";
    default:
      return "a node that is not a string stands between the strings";
  }
}

}  // namespace

std::string LocalisationError::ToString() const {
  std::string out = file;
  if (line > 0) out += ":" + std::to_string(line);
  return out + ": " + message;
}

std::string Localisation::GetString(std::string_view key) {
  if (!LanguageLoaded) Load();
  auto it = Strings.find(key);
  return it != Strings.end() ? it->second : std::string(kUnknownString);
}

Languages Localisation::GetCurrentLanguage() {
  if (!LanguageLoaded) Load();
  return CurrentLanguage;
}

bool Localisation::Load() {
  if (LanguageLoaded) return true;
  Strings.clear();
  CurrentLanguage = DetectLanguage();

  const engine::ResourceLoader& loader = loader_ ? *loader_ : engine::ResourceLoader::Default();
  const std::string fallback = std::string(kFolder) + std::string(LanguageName(kFallback));
  std::string resource = std::string(kFolder) + std::string(LanguageName(CurrentLanguage));
  std::optional<std::string> text = loader.LoadText(resource);
  if (!text) {
    resource = fallback;
    text = loader.LoadText(resource);
  }
  if (!text) {
    Fail({resource, 0, "no language file"});
    return false;
  }

  auto error = LoadResource(loader, resource, std::move(*text));
  if (error && resource != fallback) {
    // The player's own file is broken: the game speaks English for this run rather than showing no
    // text at all, and says why. The table, and so the language, is English's.
    if (std::optional<std::string> english = loader.LoadText(fallback);
        english && !LoadResource(loader, fallback, std::move(*english))) {
      CurrentLanguage = kFallback;
      LanguageLoaded = true;
      Report(*error, "; the game is in English for this run");
      lastError_ = std::move(error);
      return true;
    }
  }
  if (error) {
    Fail(std::move(*error));
    return false;
  }
  LanguageLoaded = true;
  lastError_.reset();
  lastReported_.clear();
  return true;
}

std::optional<LocalisationError> Localisation::LoadResource(const engine::ResourceLoader& loader,
                                                            const std::string& resource, std::string text) {
  auto path = loader.Resolve(resource);
  std::string file = path ? path->string() : resource;
  newbyLanguage = std::move(text);
  auto error = Parse(newbyLanguage, file, LoadedLanguage, Strings);
  newbyLanguage.clear();
  return error;
}

std::optional<LocalisationError> Localisation::ReadLanguageFile(std::string_view text, std::string_view file,
                                                                StringTable& strings) {
  pugi::xml_document document;
  return Parse(text, file, document, strings);
}

std::optional<LocalisationError> Localisation::Parse(std::string_view text, std::string_view file,
                                                     pugi::xml_document& document, StringTable& strings) {
  strings.clear();
  // Comments are kept so that one between the strings is caught like any other stray node.
  pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments);
  if (!result) return LocalisationError{std::string(file), LineAt(text, result.offset), result.description()};

  // The strings are the children of the root element; top-level comments have none.
  for (const pugi::xml_node& top : document.children()) {
    for (const pugi::xml_node& child : top.children()) {
      pugi::xml_attribute name =
          child.type() == pugi::node_element ? child.attribute("name") : pugi::xml_attribute();
      if (!name) {
        strings.clear();
        return LocalisationError{std::string(file), LineAt(text, NodeOffset(text, child)), Describe(child)};
      }
      std::string value;
      if (!AppendInnerText(child, value, kMaxStringBytes)) {
        strings.clear();
        return LocalisationError{std::string(file), LineAt(text, child.offset_debug()),
                                 "string \"" + Shown(name.value()) + "\" is longer than " +
                                     std::to_string(kMaxStringBytes) + " bytes"};
      }
      if (!strings.emplace(name.value(), std::move(value)).second) {
        strings.clear();
        return LocalisationError{std::string(file), LineAt(text, child.offset_debug()),
                                 "key \"" + Shown(name.value()) + "\" is repeated"};
      }
    }
  }
  return std::nullopt;
}

Languages Localisation::DetectLanguage() {
  std::string name = languageSource_ ? languageSource_() : engine::DeviceLanguage::Name();
  std::optional<Languages> language = LanguageFromName(name);
  if (!language || *language == Languages::Undefined) return Languages::Unknown;
  return *language;
}

void Localisation::Fail(LocalisationError error) {
  Report(error, "");
  Strings.clear();
  LoadedLanguage.reset();
  lastError_ = std::move(error);
}

void Localisation::Report(const LocalisationError& error, std::string_view consequence) {
  // Every lookup retries a broken file; say so once per distinct fault, not on every retry.
  std::string report = error.ToString() + std::string(consequence);
  if (report != lastReported_) {
    std::fprintf(stderr, "velvoria: language file refused: %s\n", report.c_str());
    lastReported_ = report;
  }
}

void Localisation::SetLanguageSource(LanguageSource source) {
  languageSource_ = std::move(source);
}

void Localisation::SetResourceLoader(const engine::ResourceLoader* loader) {
  loader_ = loader;
}

void Localisation::Reset() {
  CurrentLanguage = Languages::Undefined;
  Strings.clear();
  LoadedLanguage.reset();
  LanguageLoaded = false;
  newbyLanguage.clear();
  languageSource_ = nullptr;
  loader_ = nullptr;
  lastError_.reset();
  lastReported_.clear();
}

}  // namespace velvoria
