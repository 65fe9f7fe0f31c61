#include "params/text_rules.h"

#include <cstring>
#include "core/sdk_errors.h"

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
  return std::strlen(text) >= 255 ? sdkerr::kOutOfRange : sdkerr::kOk;
}

int CheckCommentEx(const char* text) {
  if (text == nullptr) return 0;
  if (std::strlen(text) > 248) return sdkerr::kOutOfRange;
  return AllOf(text, IsCommentExCharacter) ? sdkerr::kOk : sdkerr::kOutOfRange;
}

int CheckFilenamePrefix(uint16_t property, const char* text) {
  if (text == nullptr) return 0;
  const size_t limit = property == kPrefixStillProperty ? 4 : 3;
  if (std::strlen(text) > limit) return sdkerr::kOutOfRange;
  return AllOf(text, IsAsciiAlnum) ? sdkerr::kOk : sdkerr::kOutOfRange;
}

int CheckDeviceName(const char* text) {
  if (text == nullptr) return 0;
  return std::strlen(text) >= 17 ? sdkerr::kOutOfRange : sdkerr::kOk;
}

int CheckPasswordInput(const char* password) {
  if (password == nullptr) return sdkerr::kNullArgument;
  if (std::strlen(password) != kPasswordLength) return sdkerr::kOutOfRange;
  return AllOf(password, IsAsciiDigit) ? sdkerr::kOk : sdkerr::kOutOfRange;
}

int CheckPasswordChange(const char* current, const char* next) {
  if (current == nullptr || next == nullptr) return sdkerr::kNullArgument;
  if (std::strlen(current) != kPasswordLength || std::strlen(next) != kPasswordLength) return sdkerr::kOutOfRange;
  return 0;
}

}  // namespace params
