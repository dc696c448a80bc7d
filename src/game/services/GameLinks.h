#pragma once
// The web addresses the game opens in the browser, in one place: the privacy policy (the options window)
// and the game's page, where players rate it (the rating window). The store page of the phones,
// "market://details?id=" and the package identifier, has no desktop browser to open it; the desktop
// opens the game's page instead.

#include <string_view>

namespace velvoria::GameLinks {

inline constexpr std::string_view kPackageId = "com.velvoria.game";
inline constexpr std::string_view kPrivacyPolicyUrl = "https://velvoria.game/privacy";
inline constexpr std::string_view kGamePageUrl = "https://velvoria.game/rate";

}  // namespace velvoria::GameLinks
