#pragma once
// Visible texts by key for code that knows no toolkit (the camera object, the tether service, the
// controllers): the application installs its text table at start; until then, and for a key the
// table lacks, the key itself is the text.
#include <string>

using TextLookup = std::string (*)(const char* key);
void SetTextLookup(TextLookup lookup);
std::string LocalizedText(const char* key);
