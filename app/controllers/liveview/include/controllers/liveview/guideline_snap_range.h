#pragma once
// The guideline snap distance from the optional "config.txt" in the folder that holds the
// application bundle: the first line holding "magnetSnapRange=" gives N, the distance is N / 2
// points; anything else keeps the default. Each outcome writes its log line.
#include <istream>
#include <string>

namespace guideline {

inline constexpr double kDefaultSnapRange = 5.0;

// The file's path for a module path inside the application bundle.
std::string SnapRangeConfigPath(const std::string& modulePath);
// The distance read from the text.
double ReadSnapRange(std::istream& config);
// The distance from the file beside the recorded module path.
double LoadSnapRange();

}  // namespace guideline
