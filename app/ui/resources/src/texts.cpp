#include "ui/texts.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "english_texts.h"
#include "platform/localized_text.h"

namespace ui {
namespace {

const std::unordered_map<std::string, const char*>& Table() {
  static const std::unordered_map<std::string, const char*> table = [] {
    std::unordered_map<std::string, const char*> t;
    for (const TextRow& row : kEnglishTexts) t.emplace(row.key, row.text);
    return t;
  }();
  return table;
}

std::string LookUp(const char* key) {
  auto it = Table().find(key);
  return it == Table().end() ? std::string(key) : std::string(it->second);
}

}  // namespace

QString Text(const char* key) {
  if (key == nullptr) return {};
  return QString::fromStdString(LookUp(key));
}

bool HasText(const char* key) { return key != nullptr && Table().count(key) != 0; }

void InstallTexts() { SetTextLookup(LookUp); }

}  // namespace ui
