/*
 * The tests pass tagged strings to TranslateRichText and compare the result with the exact Pango
 * markup expected. Tables of input and output share one scale, and each table result is also run
 * through Pango's own parser, since a matching string alone would not show that Pango accepts it.
 * The last group of random inputs has no expected text and relies on that parser alone.
 */
#include <gtest/gtest.h>
#include <pango/pango.h>

#include "engine/assets/RichText.h"

namespace velvoria::engine {
namespace {

struct Case {
  const char* input;
  const char* expected;
};

// Base 40 px and 2 px per unit: 150% is 60 px, <size=10> is 20 px; Pango counts 1024ths of a pixel here.
const RichTextScale kScale{40.0f, 2.0f};

// Asks Pango only whether the markup is valid: the length of -1 means a string ending in a null
// byte, 0 turns accelerator marks off, and the null outputs discard the parsed result. A failed
// parse allocates an error that has to be freed here.
bool ParsesAsPangoMarkup(const std::string& markup) {
  GError* error = nullptr;
  bool ok = pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, &error);
  if (error) g_error_free(error);
  return ok;
}

TEST(RenderRichText, TranslatesTheGameTags) {
  // Sizes come out in 1024ths of a pixel: 150% is 60 * 1024 = 61440, and 10 units are 20 * 1024 =
  // 20480. An 8-bit alpha is widened by 257, so 0x80 gives 128 * 257 = 32896. Zero alpha becomes
  // 1, because Pango does not accept an alpha of 0.
  const Case cases[] = {
      {"plain text", "plain text"},
      {"<b>bold</b> <i>it</i>", "<b>bold</b> <i>it</i>"},
      {"one<br>two<br/>three", "one\ntwo\nthree"},
      {"<color=#ff8800>x</color>", "<span foreground=\"#ff8800\">x</span>"},
      {"<color=#FF880080>x</color>", "<span foreground=\"#FF8800\" fgalpha=\"32896\">x</span>"},
      {"<color=#00000000>x</color>", "<span foreground=\"#000000\" fgalpha=\"1\">x</span>"},
      {"<color=yellow>x</color>", "<span foreground=\"#ffff00\">x</span>"},
      {"<color=\"#102030\">x</color>", "<span foreground=\"#102030\">x</span>"},
      {"<size=150%>big</size>", "<span size=\"61440\">big</span>"},
      {"<size=10>ten</size>", "<span size=\"20480\">ten</span>"},
      {"<b><color=#112233>a</color></b>", "<b><span foreground=\"#112233\">a</span></b>"},
  };
  for (const Case& c : cases) {
    std::string out = TranslateRichText(c.input, kScale);
    EXPECT_EQ(out, c.expected) << "input: " << c.input;
    EXPECT_TRUE(ParsesAsPangoMarkup(out)) << out;
  }
}

TEST(RenderRichText, EverythingElseIsEscapedText) {
  // A tag with an unknown name, wrong case or bad value stays visible as text, and its closing
  // tag, having nothing to close, does too. Entities in the input are not interpreted, so their
  // ampersand is escaped again.
  const Case cases[] = {
      {"a < b && c > d", "a &lt; b &amp;&amp; c &gt; d"},
      {"<foo>bar</foo>", "&lt;foo&gt;bar&lt;/foo&gt;"},
      {"<span foreground='red'>x</span>", "&lt;span foreground=&apos;red&apos;&gt;x&lt;/span&gt;"},
      {"&amp; stays literal", "&amp;amp; stays literal"},
      {"<color=#12345>x</color>", "&lt;color=#12345&gt;x&lt;/color&gt;"},
      {"<color=#gggggg>x", "&lt;color=#gggggg&gt;x"},
      {"<color=plaid>x", "&lt;color=plaid&gt;x"},
      {"<size=abc>x", "&lt;size=abc&gt;x"},
      {"<size=-5>x", "&lt;size=-5&gt;x"},
      {"<size=>x", "&lt;size=&gt;x"},
      {"<B>caps</B>", "&lt;B&gt;caps&lt;/B&gt;"},
      {"<<b>x</b>", "&lt;<b>x</b>"},
      {"<b", "&lt;b"},
      {"\"quoted\"", "&quot;quoted&quot;"},
  };
  for (const Case& c : cases) {
    std::string out = TranslateRichText(c.input, kScale);
    EXPECT_EQ(out, c.expected) << "input: " << c.input;
    EXPECT_TRUE(ParsesAsPangoMarkup(out)) << out;
  }
}

TEST(RenderRichText, UnbalancedTagsStillMakeWellFormedMarkup) {
  // Pango needs strict nesting. When b is closed while i is still open inside it, i is closed
  // first and then opened again for the text that follows. Tags still open at the end are closed,
  // and a closing tag without a partner becomes text.
  const Case cases[] = {
      {"<b>never closed", "<b>never closed</b>"},
      {"stray</b> close", "stray&lt;/b&gt; close"},
      {"<b>a<i>b</b>c</i>", "<b>a<i>b</i></b><i>c</i>"},
      {"<size=200%><color=red>x</size>y</color>",
       "<span size=\"81920\"><span foreground=\"#ff0000\">x</span></span><span "
       "foreground=\"#ff0000\">y</span>"},
      {"</color><color=#000000>", "&lt;/color&gt;<span foreground=\"#000000\"></span>"},
  };
  for (const Case& c : cases) {
    std::string out = TranslateRichText(c.input, kScale);
    EXPECT_EQ(out, c.expected) << "input: " << c.input;
    EXPECT_TRUE(ParsesAsPangoMarkup(out)) << out;
  }
}

TEST(RenderRichText, SizesAreClampedToWhatALayoutCanHold) {
  // 100000% of 40 pixels would be 40000 pixels and is cut to 1024, or 1048576 in Pango's units;
  // 0.01 units would be 0.02 pixels and is raised to 1 pixel, or 1024.
  EXPECT_EQ(TranslateRichText("<size=100000%>x</size>", kScale), "<span size=\"1048576\">x</span>");
  EXPECT_EQ(TranslateRichText("<size=0.01>x</size>", kScale), "<span size=\"1024\">x</span>");
}

TEST(RenderRichText, AnyByteSequenceGivesParsableMarkup) {
  // Random mixes of tag fragments and markup-significant characters.
  const char* pieces[] = {"<b>",      "</b>",       "<i>",     "</i>", "<color=#ff0000>",
                          "</color>", "<size=50%>", "</size>", "<br>", "<",
                          ">",        "&",          "x",       "\"",   "'",
                          "</",       "<size=",     "=",       "#"};
  // A fixed seed gives the same 300 strings on every run, so a failure can be repeated.
  std::uint32_t state = 12345;
  for (int round = 0; round < 300; ++round) {
    std::string input;
    for (int k = 0; k < 12; ++k) {
      // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on.
      state = state * 1664525u + 1013904223u;
      // The upper bits choose the piece, since the low bits of such a generator repeat after short
      // cycles.
      input += pieces[(state >> 16) % (sizeof pieces / sizeof pieces[0])];
    }
    EXPECT_TRUE(ParsesAsPangoMarkup(TranslateRichText(input, kScale))) << input;
  }
}

TEST(RenderRichText, EscapeMarkupEscapesTheFiveCharacters) {
  // The ampersands that escaping itself adds must not be escaped a second time; only the one from
  // the input turns into an entity.
  EXPECT_EQ(EscapeMarkup("<a href=\"x\">&'</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&apos;&lt;/a&gt;");
}

}  // namespace
}  // namespace velvoria::engine
