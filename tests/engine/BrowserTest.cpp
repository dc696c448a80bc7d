// Web addresses handed to the desktop's browser: only http and https addresses with a host, nothing that
// a program could take for an option or a shell for a command, and nothing longer than 2048 bytes. The
// headless stand-in notes the addresses it accepts and nothing else.

#include <gtest/gtest.h>

#include "engine/platform/Browser.h"

namespace velvoria::engine {
namespace {

TEST(BrowserTest, OnlyPlainWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://velvoria.game/privacy", true},
      {"http://example.org/a?b=c&d=e#f", true},
      {"https://host", true},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"ftp://example.org/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=com.velvoria.game", false},
      {"--help", false},
      {"-https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"quoted\"", false},
      {"https://example.org/'x'", false},
      {"https://example.org/$(reboot)`x`", false},
      {"https://example.org/\nsecond", false},
      {"https://example.org/\\", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    RecordingServices device;
    EXPECT_EQ(IsWebAddress(c.url), c.opened);
    EXPECT_EQ(device.OpenUrl(c.url), c.opened);
    EXPECT_EQ(device.OpenedUrls().size(), c.opened ? 1u : 0u);
  }
  EXPECT_TRUE(IsWebAddress("https://example.org/" + std::string(2048 - 20, 'a')));
  EXPECT_FALSE(IsWebAddress("https://example.org/" + std::string(2048 - 19, 'a')));
}

}  // namespace
}  // namespace velvoria::engine
