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

// The element's text with the markup taken out: every text and CDATA piece below it, in order.
void AppendInnerText(const pugi::xml_node& node, std::string& out) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      out += child.value();
    else if (child.type() == pugi::node_element)
      AppendInnerText(child, out);
  }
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
      return "element <" + std::string(node.name()) + "> has no name attribute";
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
  std::string resource = std::string(kFolder) + std::string(LanguageName(CurrentLanguage));
  std::optional<std::string> text = loader.LoadText(resource);
  if (!text) {
    resource = std::string(kFolder) + std::string(LanguageName(kFallback));
    text = loader.LoadText(resource);
  }
  if (!text) {
    Fail({resource, 0, "no language file"});
    return false;
  }

  auto path = loader.Resolve(resource);
  std::string file = path ? path->string() : resource;
  newbyLanguage = std::move(*text);
  auto error = Parse(newbyLanguage, file, LoadedLanguage, Strings);
  newbyLanguage.clear();
  if (error) {
    Fail(std::move(*error));
    return false;
  }
  LanguageLoaded = true;
  lastError_.reset();
  lastReported_.clear();
  return true;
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
      AppendInnerText(child, value);
      if (!strings.emplace(name.value(), std::move(value)).second) {
        strings.clear();
        return LocalisationError{std::string(file), LineAt(text, child.offset_debug()),
                                 "key \"" + std::string(name.value()) + "\" is repeated"};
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
  // Every lookup retries a broken file; say so once per distinct fault, not on every retry.
  std::string report = error.ToString();
  if (report != lastReported_) {
    std::fprintf(stderr, "velvoria: language file refused: %s\n", report.c_str());
    lastReported_ = report;
  }
  Strings.clear();
  LoadedLanguage.reset();
  lastError_ = std::move(error);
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
