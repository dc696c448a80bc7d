#pragma once
// Opening web pages, as the game's windows ask for them: the privacy policy and the game's page open in
// the desktop's browser. The app sets one of these on the world's services: the desktop's, which starts
// `xdg-open` with the address as its only argument (no shell, so nothing in an address is ever run), or,
// in headless runs, one that only notes what was asked, so tests and tools never open a browser.

#include <string>
#include <string_view>
#include <vector>

namespace velvoria::engine {

// Whether `url` is an address we hand to a browser: http or https, a host, at most 2048 bytes, and no
// spaces, control characters or quotes anywhere.
bool IsWebAddress(std::string_view url);

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  // Opens the address in the browser; false when it is not a web address or no browser could start.
  virtual bool OpenUrl(const std::string& url) = 0;
};

// The desktop: xdg-open.
class DesktopServices : public DeviceServices {
 public:
  bool OpenUrl(const std::string& url) override;
};

// Headless runs: addresses are checked and noted, never opened.
class RecordingServices : public DeviceServices {
 public:
  bool OpenUrl(const std::string& url) override;
  const std::vector<std::string>& OpenedUrls() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace velvoria::engine
