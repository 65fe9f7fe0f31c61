#pragma once
// Which dropped files the overlay thumbnail takes: exactly one local file (not a folder) with a
// picture extension, in any letter case.
#include <string>
#include <vector>

namespace liveview_ui {

bool HasOverlayPictureExtension(const std::string& path);
// paths are local file paths; an entry that is not one (empty) refuses the drop.
bool AcceptableOverlayDrop(const std::vector<std::string>& paths);

}  // namespace liveview_ui
