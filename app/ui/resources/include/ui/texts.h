#pragma once
// The application's English texts by key (a missing key shows the key), for the interface and,
// once installed, for the toolkit-free layers.
#include <QString>

namespace ui {

QString Text(const char* key);
// True when the table has the key.
bool HasText(const char* key);
// Makes the table the texts of platform/localized_text.h for the whole process.
void InstallTexts();

}  // namespace ui
