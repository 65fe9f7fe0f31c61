/*
 * Resolves a text key through the two text tables, then the shutter-speed parser, and at last
 * falls back to the key itself. InstallTexts registers that same lookup with SetTextLookup.
 */
#include "ui/texts.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "camera_value_texts.h"
#include "english_texts.h"
#include "platform/localized_text.h"
#include "shutter_speed_text.h"

namespace ui {
namespace {

const std::unordered_map<std::string, const char*>& Table() {
  static const std::unordered_map<std::string, const char*> table = [] {
    std::unordered_map<std::string, const char*> t;
    // emplace keeps the first entry, so a key in both tables takes its text from kEnglishTexts.
    for (const TextRow& row : kEnglishTexts) t.emplace(row.key, row.text);
    for (const TextRow& row : kCameraValueTexts) t.emplace(row.key, row.text);
    return t;
  }();
  return table;
}

std::optional<std::string> Find(const char* key) {
  auto it = Table().find(key);
  if (it != Table().end()) return std::string(it->second);
  return ShutterSpeedText(key);
}

std::string LookUp(const char* key) { return Find(key).value_or(std::string(key)); }

}  // namespace

QString Text(const char* key) {
  // Find builds a std::string from the pointer, so null must stop here.
  if (key == nullptr) return {};
  return QString::fromStdString(LookUp(key));
}

bool HasText(const char* key) { return key != nullptr && Find(key).has_value(); }

void InstallTexts() { SetTextLookup(LookUp); }

}  // namespace ui
