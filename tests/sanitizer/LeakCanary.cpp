// A program that leaks on purpose, one way per case, to prove that the sanitizer build's leak checker
// still reports leaks of ours that pass through the libraries whose own one-time allocations
// lsan.supp excuses. ExpectLeak.cmake runs it and checks the report; "none" does the same work and
// frees everything, so the libraries' allocations alone must leave the report empty.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "engine/assets/SvgRasteriser.h"
#include "engine/assets/TextRasteriser.h"
#include "engine/render/Renderer.h"

namespace velvoria::engine {
namespace {

// Pointers pass through here on their way to being forgotten, so the compiler keeps the allocation
// and no stack slot or register still holds it when the leak check runs.
void* volatile gForgotten = nullptr;
void Forget(void* pointer) {
  gForgotten = pointer;
  gForgotten = nullptr;
}

DrawCommand At(Vec2 position, decltype(DrawCommand::shape) shape) {
  DrawCommand command;
  command.transform.position = position;
  command.shape = std::move(shape);
  return command;
}

// One frame with a sprite and a text: the renderer makes an SDL texture for each.
void DrawFrame(RenderTarget& target, Renderer& renderer) {
  DrawList list;
  list.Add(At({-1.0f, 0.0f}, SpriteDraw{"bee", {2.0f, 2.0f}}));
  TextDraw text;
  text.text = "Velvoria 128";
  text.size = 1.0f;
  list.Add(At({1.0f, 0.0f}, text));
  list.Sort();
  Camera camera;
  camera.orthographicSize = 5.0f;
  target.Clear(Color::Rgb(0x101010));
  renderer.Draw(list, camera);
  target.Present();
}

// Everything made and freed: the report must stay empty.
bool DrawAndFree() {
  auto target = RenderTarget::CreateOffscreen(128, 128);
  if (!target) return false;
  Renderer renderer(*target);
  DrawFrame(*target, renderer);
  return renderer.LastFrame().drawn == 2;
}

// The target and its renderer are never freed: their SDL renderer and the textures made for the
// sprite and the text leak inside SDL.
bool LeakTextures() {
  auto target = RenderTarget::CreateOffscreen(128, 128);
  if (!target) return false;
  auto renderer = std::make_unique<Renderer>(*target);
  DrawFrame(*target, *renderer);
  const bool drawn = renderer->LastFrame().drawn == 2;
  Forget(renderer.release());
  Forget(target.release());
  return drawn;
}

// A parsed sprite never freed: its librsvg handle leaks.
bool LeakSvgDocument() {
  auto document = SvgDocument::FromFile(Renderer::DefaultSpritesFolder() / "bee.svg");
  if (!document) return false;
  Forget(std::make_unique<SvgDocument>(std::move(*document)).release());
  return true;
}

// A text rasteriser never freed: its Pango font map, context and layout leak.
bool LeakTextRasteriser() {
  auto rasteriser = std::make_unique<TextRasteriser>();
  TextStyle style;
  const bool drawn = rasteriser->Rasterise("Velvoria 128", style).has_value();
  Forget(rasteriser.release());
  return drawn;
}

// A font pattern asked of fontconfig and never destroyed, as a slip in our font lookup would leave it.
bool LeakFontPattern() {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  Forget(pattern);
  return true;
}

// A plain allocation of ours.
bool LeakPlainArray() {
  Forget(std::make_unique<int[]>(16).release());
  return true;
}

}  // namespace
}  // namespace velvoria::engine

int main(int argc, char** argv) {
  using namespace velvoria::engine;
  const std::string_view which = argc == 2 ? argv[1] : "";
  bool (*work)() = nullptr;
  if (which == "none") {
    work = DrawAndFree;
  } else if (which == "textures") {
    work = LeakTextures;
  } else if (which == "svg") {
    work = LeakSvgDocument;
  } else if (which == "text") {
    work = LeakTextRasteriser;
  } else if (which == "pattern") {
    work = LeakFontPattern;
  } else if (which == "plain") {
    work = LeakPlainArray;
  } else {
    std::fprintf(stderr, "usage: leak_canary none|textures|svg|text|pattern|plain\n");
    return 2;
  }
  // The work runs on a thread of its own. A stale copy of a forgotten pointer may stay in a stack slot
  // nothing overwrote, and the leak checker reads the main thread's stack at exit (whether one stays
  // there depended on the environment's size); an ended thread's stack is not read.
  bool done = false;
  std::thread([&] { done = work(); }).join();
  if (!done) {
    std::fprintf(stderr, "leak_canary: %s: the work before the leak failed\n", argv[1]);
    return 3;
  }
  return 0;
}
