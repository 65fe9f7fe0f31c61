#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "core/platform_tools.h"

void CToolString::StrCopy(char* dst, unsigned size, const char* src) {
  if (!dst || size == 0) return;
  if (!src) src = "";
  const size_t n = std::min<size_t>(std::strlen(src), size - 1);
  std::memmove(dst, src, n);
  dst[n] = '\0';
}

void CToolString::StrCopy(char* dst, unsigned size, const char* src, unsigned n) {
  if (!dst || size == 0) return;
  if (!src) src = "";
  const size_t len = std::min<size_t>({std::strlen(src), static_cast<size_t>(n), static_cast<size_t>(size - 1)});
  std::memmove(dst, src, len);
  dst[len] = '\0';
}

int CToolString::StrCmp(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : ""); }

unsigned CToolString::StrLen(const char* s) { return s ? static_cast<unsigned>(std::strlen(s)) : 0; }

const char* CToolString::StrFind(const char* s, const char* sub) { return (s && sub) ? std::strstr(s, sub) : nullptr; }

void CToolString::AppendStr(char* dst, unsigned size, const char* src) {
  if (!dst || size == 0 || !src) return;
  const size_t used = strnlen(dst, size);
  if (used >= size) {
    dst[size - 1] = '\0';
    return;
  }
  StrCopy(dst + used, static_cast<unsigned>(size - used), src);
}

int CToolString::StrWithFormat(char* dst, unsigned size, const char* format, ...) {
  if (!dst || size == 0 || !format) return 0;
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(dst, size, format, args);
  va_end(args);
  if (n < 0) {
    dst[0] = '\0';
    return 0;
  }
  return n < static_cast<int>(size) ? n : static_cast<int>(size - 1);
}

long CToolString::StrToInt(const char* s) { return s ? std::strtol(s, nullptr, 10) : 0; }

unsigned long CToolString::StrToUInt(const char* s) { return s ? std::strtoul(s, nullptr, 10) : 0; }

void CToolString::IntToStr(int value, char* dst) {
  if (dst) std::snprintf(dst, 12, "%d", value);
}

void CToolString::UIntToStr(unsigned value, char* dst) {
  if (dst) std::snprintf(dst, 12, "%u", value);
}

void CToolString::UnicodeToChar(unsigned*, char* dst, unsigned, const void* wideSrc, unsigned n) {
  if (!dst || n == 0) return;
  std::memset(dst, 0, n);
  if (!wideSrc) return;
  std::mbstate_t state{};
  const wchar_t* src = static_cast<const wchar_t*>(wideSrc);
  std::wcsrtombs(dst, &src, n - 1, &state);
  dst[n - 1] = '\0';
}

unsigned CToolString::GetField(const char* s, char delimiter, unsigned index, char* out, unsigned outSize) {
  if (!s) return 0;
  const char* start = s;
  for (unsigned i = 0; i < index; ++i) {
    const char* next = std::strchr(start, delimiter);
    if (!next) return 0;  // no such field: out untouched
    start = next + 1;
  }
  const char* end = std::strchr(start, delimiter);
  const size_t len = end ? static_cast<size_t>(end - start) : std::strlen(start);
  if (out && outSize > 0) StrCopy(out, outSize, start, static_cast<unsigned>(len));
  return static_cast<unsigned>(len);
}
