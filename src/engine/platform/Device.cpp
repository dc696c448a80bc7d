/*
 * Answers two questions about the machine, from the system's interface list and from SDL.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

namespace velvoria::engine {

bool NetworkReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  // An interface can be listed without an address, so ifa_addr may be null.
  for (ifaddrs* a = list; a && !reachable; a = a->ifa_next)
    reachable = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
                !(a->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return reachable;
}

float DisplayDotsPerInch() {
  float dpi = 0.0f;
  // A density of 1 or less counts as unknown.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 1.0f)
    return dpi;
  return 160.0f;
}

}  // namespace velvoria::engine
