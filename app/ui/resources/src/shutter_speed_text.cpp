/*
 * Turns a shutter-speed key into display text by cutting off a known prefix and parsing what
 * remains. ShutterSpeedText matches the prefix, FromSuffix chooses the form, and Number and Digits
 * check the figures, so a malformed suffix gives no text instead of a partial one.
 */
#include "shutter_speed_text.h"

#include <cctype>

namespace ui {
namespace {

constexpr std::string_view kPrefixes[] = {"KVCamera_ShutterSpeed_", "KVCamera_HFFShutterSpeed_",
                                          "KVCamera_ShutterSpeedX_", "KVCamera_HFFShutterSpeedX_"};

bool Digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Digits with at most one "P" between digits, as a decimal number.
std::optional<std::string> Number(std::string_view s) {
  const std::size_t p = s.find('P');
  if (p == std::string_view::npos) return Digits(s) ? std::optional<std::string>(s) : std::nullopt;
  // Both sides need digits, so "P3" and "1P" fail, and so does "1P2P3", whose second half still
  // holds a "P".
  if (!Digits(s.substr(0, p)) || !Digits(s.substr(p + 1))) return std::nullopt;
  return std::string(s.substr(0, p)) + "." + std::string(s.substr(p + 1));
}

std::optional<std::string> FromSuffix(std::string_view s) {
  if (s == "BULB") return "BULB";
  if (s.size() > 2 && s.substr(0, 2) == "1_") {
    const auto denominator = Number(s.substr(2));
    return denominator ? std::optional<std::string>("1/" + *denominator) : std::nullopt;
  }
  // Whole numbers only: "35S" gives 35", but "1P3S" gives nothing.
  if (s.size() > 1 && (s.back() == 'M' || s.back() == 'S')) {
    const std::string_view n = s.substr(0, s.size() - 1);
    if (!Digits(n)) return std::nullopt;
    return std::string(n) + (s.back() == 'M' ? "'00\"" : "\"");
  }
  const auto seconds = Number(s);
  return seconds ? std::optional<std::string>(*seconds + "\"") : std::nullopt;
}

}  // namespace

std::optional<std::string> ShutterSpeedText(std::string_view key) {
  // No prefix begins another, as "_" or "X" follows "Speed", so their order is free.
  for (std::string_view prefix : kPrefixes)
    if (key.substr(0, prefix.size()) == prefix) return FromSuffix(key.substr(prefix.size()));
  return std::nullopt;
}

}  // namespace ui
