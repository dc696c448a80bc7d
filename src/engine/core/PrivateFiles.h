#pragma once
// The player's own folders and files (the profile, the caches, the logs and records) are created private
// to the player: folders 0700, files 0600, so that under a lax umask no other local user can read them
// or plant files in them. Only what is created here gets these modes; an existing folder or file keeps
// its own (a profile may be pointed at a folder the player shares on purpose). The store, the sprite
// and sound caches, the analytics log and the reminders' record create theirs through these.

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace velvoria::engine {

// Creates `folder` and every missing folder above it, each 0700. True when `folder` is a folder
// afterwards; otherwise `ec` says why (a file in the way, no permission).
bool CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& ec);

// std::fopen with the same `mode` ("w", "wb", "a", "w+b", "r"...), except that a file it creates is
// 0600. Null when it cannot be opened, with errno set, as std::fopen.
std::FILE* OpenPrivateFile(const std::filesystem::path& file, const char* mode);

// Creates `file` empty and 0600 when it does not exist; an existing file is left as it is. For a file
// that another library opens afterwards and would create with its own mode (the settings database,
// whose journal files take the database's mode), or that a writer then truncates.
bool EnsurePrivateFile(const std::filesystem::path& file);

}  // namespace velvoria::engine
