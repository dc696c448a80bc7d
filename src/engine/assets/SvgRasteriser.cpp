#include "engine/assets/SvgRasteriser.h"

#include <cairo.h>
#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/assets/FileRead.h"

namespace velvoria::engine {

namespace {

constexpr int kMaxSide = 8192;
// Our largest sprite is some 60 KB; a file many times that is no sprite of ours.
constexpr std::size_t kMaxSvgBytes = std::size_t(4) << 20;

// librsvg runs its filters on a pool of worker threads, one per core by default, which mostly spin
// waiting for work: a sprite's blur is too small to share out. Two workers rasterise the logo as fast
// as fifteen, at a fraction of the processor time. Set before main(), while the process has one thread
// and before librsvg first reads it; a value the user set stays.
const bool kWorkersLimited = [] { return setenv("RAYON_NUM_THREADS", "2", 0) == 0; }();

// librsvg is opened when the first SVG file is parsed, not when the game starts: with the sprite cache
// warm a start parses none, and librsvg with the libraries only it needs (an XML parser, ICU,
// gdk-pixbuf) takes milliseconds to load. The functions used are looked up once.
struct Rsvg {
  decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) sizeInPixels = nullptr;
  decltype(&rsvg_handle_get_intrinsic_dimensions) dimensions = nullptr;
  decltype(&rsvg_handle_render_document) renderDocument = nullptr;
  std::string error;  // why it could not be opened; empty when it was
};

const Rsvg& Library() {
  static const Rsvg library = [] {
    Rsvg r;
    void* handle = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      r.error = std::string("librsvg cannot be opened: ") + (why ? why : "unknown error");
      return r;
    }
    // Kept open for the rest of the run: the handles made through it live as long as the caches.
    auto find = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
      if (!function && r.error.empty()) r.error = std::string("librsvg lacks ") + name;
    };
    find(r.newFromData, "rsvg_handle_new_from_data");
    find(r.sizeInPixels, "rsvg_handle_get_intrinsic_size_in_pixels");
    find(r.dimensions, "rsvg_handle_get_intrinsic_dimensions");
    find(r.renderDocument, "rsvg_handle_render_document");
    return r;
  }();
  return library;
}

std::string TakeMessage(GError* error) {
  std::string message = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

// The size librsvg gives the document, falling back to its viewBox when width/height are relative.
Vec2 ReadIntrinsicSize(RsvgHandle* handle) {
  gdouble w = 0, h = 0;
  if (Library().sizeInPixels(handle, &w, &h) && w > 0 && h > 0) return {float(w), float(h)};
  gboolean hasViewBox = FALSE;
  RsvgRectangle viewBox{};
  Library().dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0)
    return {float(viewBox.width), float(viewBox.height)};
  return {};
}

}  // namespace

struct SvgDocument::Handle {
  RsvgHandle* rsvg = nullptr;
  ~Handle() {
    if (rsvg) g_object_unref(rsvg);
  }
};

SvgDocument::SvgDocument(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {
  intrinsic_ = ReadIntrinsicSize(handle_->rsvg);
}
SvgDocument::SvgDocument(SvgDocument&&) noexcept = default;
SvgDocument& SvgDocument::operator=(SvgDocument&&) noexcept = default;
SvgDocument::~SvgDocument() = default;

std::optional<SvgDocument> SvgDocument::FromFile(const std::filesystem::path& path, std::string* error) {
  // Read through the bounded reader: a pipe, a device or a huge file in a sprite's place is refused
  // without waiting, and librsvg only ever parses bytes in memory.
  FileReadError readError;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, &readError, kMaxSvgBytes);
  if (!bytes) {
    if (error) *error = readError.reason;
    return std::nullopt;
  }
  return FromBytes(*bytes, error);
}

std::optional<SvgDocument> SvgDocument::FromBytes(std::span<const std::uint8_t> bytes, std::string* error) {
  // Our sprites never carry a document type. One could declare entities that expand without end, and
  // the XML parser under librsvg leaks what it built for them when it gives up, so none is parsed.
  constexpr std::string_view kDoctype = "<!DOCTYPE";
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.find(kDoctype) != std::string_view::npos) {
    if (error) *error = "has a document type (<!DOCTYPE), which sprites never carry";
    return std::nullopt;
  }
  const Rsvg& library = Library();
  if (!library.error.empty()) {
    if (error) *error = library.error;
    return std::nullopt;
  }
  GError* gerror = nullptr;
  RsvgHandle* rsvg = library.newFromData(bytes.data(), bytes.size(), &gerror);
  if (!rsvg) {
    std::string message = TakeMessage(gerror);
    if (error) *error = message;
    return std::nullopt;
  }
  auto handle = std::make_unique<Handle>();
  handle->rsvg = rsvg;
  return SvgDocument(std::move(handle));
}

std::optional<RasterImage> SvgDocument::Rasterise(int width, int height) const {
  if (!handle_ || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, double(width), double(height)};
  if (intrinsic_.x > 0 && intrinsic_.y > 0) {
    // Render at the document's own size under a scale, so a box of another aspect stretches the art
    // instead of letterboxing it.
    cairo_scale(cr, width / double(intrinsic_.x), height / double(intrinsic_.y));
    viewport = {0, 0, double(intrinsic_.x), double(intrinsic_.y)};
  }
  GError* gerror = nullptr;
  bool ok = Library().renderDocument(handle_->rsvg, cr, &viewport, &gerror);
  if (!ok) TakeMessage(gerror);
  cairo_destroy(cr);
  std::optional<RasterImage> image;
  if (ok) {
    cairo_surface_flush(surface);
    image = RasterImage::FromPremultiplied(cairo_image_surface_get_data(surface), width, height,
                                           cairo_image_surface_get_stride(surface));
  }
  cairo_surface_destroy(surface);
  return image;
}

SvgRasteriser::SvgRasteriser(std::filesystem::path folder) : folder_(std::move(folder)) {}

const SvgDocument* SvgRasteriser::Find(std::string_view name) {
  auto it = documents_.find(name);
  if (it == documents_.end()) {
    std::optional<SvgDocument> doc;
    std::string error;
    // Names are plain file names: anything that could leave the folder is refused.
    bool plain = !name.empty() && name.find('/') == std::string_view::npos &&
                 name.find('\\') == std::string_view::npos && name != "." && name != "..";
    if (plain) {
      doc = SvgDocument::FromFile(folder_ / (std::string(name) + ".svg"), &error);
    } else {
      error = "not a sprite name";
    }
    if (!doc)
      std::fprintf(stderr, "velvoria: sprite \"%.*s\" not drawn (%s in %s)\n", int(name.size()), name.data(),
                   error.c_str(), folder_.c_str());
    it = documents_.emplace(std::string(name), std::move(doc)).first;
  }
  return it->second ? &*it->second : nullptr;
}

std::optional<RasterImage> SvgRasteriser::Rasterise(std::string_view name, int width, int height) {
  const SvgDocument* doc = Find(name);
  if (!doc) return std::nullopt;
  return doc->Rasterise(width, height);
}

void SvgRasteriser::Reload() {
  documents_.clear();
}

}  // namespace velvoria::engine
