#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/shutter_speed.h"
#include "shutter_speed_rows.h"

namespace {

constexpr std::int64_t kFineCodeBase = 1000000000;

struct FineSpeed {
  std::int64_t tenths;  // the denominator in tenths, rounded half up
};

// Denominators from 8192.0 down to 50.0: seven octaves of 4, 8, ... 256 steps, then 92 steps of 1/256 octave.
std::vector<FineSpeed> FineSpeeds() {
  std::vector<FineSpeed> out;
  const auto add = [&out](double d) { out.push_back({static_cast<std::int64_t>(std::floor(d * 10.0 + 0.5))}); };
  for (int j = 0; j <= 6; ++j) {
    const double top = 8192.0 / std::ldexp(1.0, j);
    const int steps = 4 << j;
    for (int k = 0; k < steps; ++k) add(top / std::pow(2.0, static_cast<double>(k) / steps));
  }
  for (int k = 0; k < 92; ++k) add(64.0 / std::pow(2.0, k / 256.0));
  return out;
}

CapInfo FineRow(const FineSpeed& s, bool negated) {
  const std::int64_t code = kFineCodeBase + 10 * s.tenths;
  // 1000000 / (tenths / 10), rounded half up.
  const std::int64_t time = (20000000 + s.tenths) / (2 * s.tenths);
  char text[32];
  std::snprintf(text, sizeof text, "1/%lld.%lld", static_cast<long long>(s.tenths / 10),
                static_cast<long long>(s.tenths % 10));
  return {negated ? -code : code, time, text};
}

void CopyText(const std::string& s, char* out) { std::memcpy(out, s.c_str(), s.size() + 1); }

}  // namespace

CCapsShutterSpeed::CCapsShutterSpeed() {
  const std::vector<FineSpeed> fine = FineSpeeds();
  rows_.reserve(std::size(platform::kBlockA) + 1 + 2 * fine.size() + std::size(platform::kBlockC));
  for (const auto& r : platform::kBlockA) rows_.push_back({r.code, r.time, r.text});
  rows_.push_back({-1, -1, "BULB"});
  for (const auto& s : fine) rows_.push_back(FineRow(s, false));
  for (const auto& r : platform::kBlockC) rows_.push_back({r.code, r.time, r.text});
  for (const auto& s : fine) rows_.push_back(FineRow(s, true));
}

const CapInfo* CCapsShutterSpeed::operator[](long code) const {
  for (const CapInfo& row : rows_)
    if (row.code == code) return &row;
  return nullptr;
}

void GetShutterSpeedName(long code, char* text, int* form) {
  if (!text) return;
  static const CCapsShutterSpeed table;
  const CapInfo* row = table[code];
  if (!row) {
    text[0] = '\0';
    return;
  }
  CopyText(row->text, text);
  if (!form) return;
  if (row->text.size() > 1 && row->text[1] == '/')
    *form = 0;
  else if (!row->text.empty() && row->text.back() == '"')
    *form = 1;
  else
    *form = 2;
}

void GetApertureName(long aperture, char* text) {
  if (!text) return;
  constexpr std::size_t kSize = 256;
  if (aperture == 0) {
    std::snprintf(text, kSize, "0");
    return;
  }
  const char* sign = aperture < 0 ? "-" : "";
  // The magnitude in unsigned arithmetic: the most negative value has no positive counterpart.
  const unsigned long v = aperture < 0 ? 0ul - static_cast<unsigned long>(aperture) : static_cast<unsigned long>(aperture);
  const unsigned long whole = v / 100;
  const unsigned long r = v % 100;
  if (r != 0)
    std::snprintf(text, kSize, "%s%lu.%lu", sign, whole, r % 10 == 0 ? r / 10 : r);
  else if (whole > 9)
    std::snprintf(text, kSize, "%s%lu", sign, whole);
  else
    std::snprintf(text, kSize, "%s%lu.0", sign, whole);
}
