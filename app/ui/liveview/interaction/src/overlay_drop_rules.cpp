/*
 * Decides whether dropped paths can serve as the overlay picture: exactly one existing entry that
 * is no directory and has a known extension. The content is not opened.
 */
#include "liveview_interaction/overlay_drop_rules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace liveview_ui {

bool HasOverlayPictureExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // The size includes the dot, so ".jpeg" with 5 just passes.
  if (ext.size() < 2 || ext.size() > 5) return false;
  // tolower needs an unsigned char value, hence the parameter type.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  static const char* const kExtensions[] = {".jpg", ".jpeg", ".png", ".hif", ".heif", ".heic"};
  return std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](const char* e) { return ext == e; });
}

bool AcceptableOverlayDrop(const std::vector<std::string>& paths) {
  if (paths.size() != 1 || paths.front().empty()) return false;
  // The error code keeps status from throwing on an unreadable path.
  std::error_code ec;
  const auto status = std::filesystem::status(paths.front(), ec);
  if (ec || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return false;
  return HasOverlayPictureExtension(paths.front());
}

}  // namespace liveview_ui
