#pragma once
// The hash by which property keys are compared everywhere in the camera object: the key switches
// and the polling schedule rely on these exact values.
#include <cstdint>
#include <string_view>

// h = 5381; for each character from the last to the first, h = h * 33 XOR c, with c the character
// as a signed byte sign-extended to 64 bits; unsigned 64-bit arithmetic.
constexpr std::uint64_t to_int(std::string_view name) {
  std::uint64_t h = 5381;
  for (auto it = name.rbegin(); it != name.rend(); ++it) {
    const auto c = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(*it)));
    h = (h * 33) ^ c;
  }
  return h;
}

// The second name the same hash goes by.
constexpr std::uint64_t to_intexr(std::string_view name) { return to_int(name); }

static_assert(to_int("Mode") == 6382382054ULL);
static_assert(to_int("AEMode") == 6950414058754ULL);
static_assert(to_int("") == 5381);
