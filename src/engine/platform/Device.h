#pragma once
// Device services the game asks about: whether any network is reachable, and the screen's density.

namespace velvoria::engine {

// True when some network interface other than the loopback is up with an address.
bool NetworkReachable();
// The display's dots per inch; 160 (the density-independent baseline) when there is no display.
float DisplayDotsPerInch();

}  // namespace velvoria::engine
