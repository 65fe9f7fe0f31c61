#pragma once
// The bundle's own localisation table: "KEY" = "text"; lines of Localizable.strings in the
// resources of KorvaneLR_Pro.bundle, found among the main application's resources.
#include <filesystem>
#include <map>
#include <string>

namespace alert {

using StringTable = std::map<std::string, std::string>;

// Parses the text of a strings file; lines that do not parse are skipped.
StringTable ParseStrings(const std::string& text);
// The table of the bundle among the main application's resources; empty when it is not there.
StringTable BundleStrings();
// The text for key, or the key itself when the table lacks it.
std::string Localized(const StringTable& table, const std::string& key);

}  // namespace alert
