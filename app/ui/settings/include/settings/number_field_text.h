#pragma once
// The whole number a number field's text starts with, as the cells' keystroke checks read it: an
// optional sign, then ASCII digits; 0 without any. A long run of digits stops growing at INT32_MAX.
#include <QString>
#include <algorithm>
#include <cstdint>

inline int LeadingInt(const QString& text) {
  int i = 0;
  const bool negative = text.startsWith('-');
  if (negative || text.startsWith('+')) i = 1;
  long long value = 0;
  for (; i < text.size() && text[i].unicode() >= '0' && text[i].unicode() <= '9'; ++i)
    value = std::min<long long>(value * 10 + (text[i].unicode() - '0'), INT32_MAX);
  return static_cast<int>(negative ? -value : value);
}
