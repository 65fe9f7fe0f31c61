#pragma once
// Which chosen application is the outside RAW converter, and whether its version is new enough:
// both rules in one place. Toolkit-free.
#include <optional>
#include <string>
#include <string_view>

// The identifier that marks the converter (found anywhere in an application's identifier, in any case).
extern const char* const QMZBundleIdentifier;
// The oldest version of the converter that can be linked.
extern const char* const kQMZMinimumVersion;
// The option texts stored for the converter in the JPEG and RAW slots.
extern const char* const kQMZJPEGOption;
extern const char* const kQMZRAWOption;

// Texts compared from the left, a run of digits as one number (of any length) and any other byte
// by its code; a text that ends where the other goes on is the lower one. <0, 0, >0.
int CompareVersionStrings(std::string_view a, std::string_view b);

bool IsQMZConverter(std::string_view identifier);
// A missing version counts as acceptable.
bool IsQMZVersionAccepted(const std::optional<std::string>& version);
