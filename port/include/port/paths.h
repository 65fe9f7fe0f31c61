#pragma once
// Where per-user files live: the XDG base and user folders, all under $HOME unless the XDG
// variables say otherwise (tests set HOME to a temporary folder).
#include <filesystem>
#include <string>

namespace port {

// $HOME, else the password database's home folder, else "/".
std::filesystem::path HomeDir();
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::filesystem::path ConfigHome();
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::filesystem::path DataHome();
// A user folder of ~/.config/user-dirs.dirs (key such as "XDG_PICTURES_DIR"), else ~/fallback.
std::filesystem::path UserDir(const std::string& key, const std::string& fallback);

}  // namespace port
