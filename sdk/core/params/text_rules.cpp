#include "params/text_rules.h"

#include <cstring>

namespace params {
namespace {

bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(unsigned char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// 0x20..0x5B, 0x5D, 0x5F, 0x61..0x7B, 0x7D: no backslash, caret, back quote, bar, tilde or controls.
bool IsCommentExCharacter(unsigned char c) {
  return (c >= 0x20 && c <= 0x5B) || c == 0x5D || c == 0x5F || (c >= 0x61 && c <= 0x7B) || c == 0x7D;
}

template <class Pred>
bool AllOf(const char* text, Pred pred) {
  for (const char* p = text; *p != '\0'; ++p)
    if (!pred(static_cast<unsigned char>(*p))) return false;
  return true;
}

}  // namespace

int CheckComment(const char* text) {
  if (text == nullptr) return 0;
  return std::strlen(text) >= 255 ? 4 : 0;
}

int CheckCommentEx(const char* text) {
  if (text == nullptr) return 0;
  if (std::strlen(text) > 248) return 4;
  return AllOf(text, IsCommentExCharacter) ? 0 : 4;
}

int CheckFilenamePrefix(uint16_t property, const char* text) {
  if (text == nullptr) return 0;
  const size_t limit = property == kPrefixStillProperty ? 4 : 3;
  if (std::strlen(text) > limit) return 4;
  return AllOf(text, IsAsciiAlnum) ? 0 : 4;
}

int CheckDeviceName(const char* text) {
  if (text == nullptr) return 0;
  return std::strlen(text) >= 17 ? 4 : 0;
}

int CheckPasswordInput(const char* password) {
  if (password == nullptr) return 3;
  if (std::strlen(password) != kPasswordLength) return 4;
  return AllOf(password, IsAsciiDigit) ? 0 : 4;
}

int CheckPasswordChange(const char* current, const char* next) {
  if (current == nullptr || next == nullptr) return 3;
  if (std::strlen(current) != kPasswordLength || std::strlen(next) != kPasswordLength) return 4;
  return 0;
}

}  // namespace params
