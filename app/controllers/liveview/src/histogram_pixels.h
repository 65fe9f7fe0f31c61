#pragma once
// The eight pixel layouts of the histogram: bytes per pixel, where R, G and B lie, whether they are
// premultiplied by alpha, and the order a paint colour is written in.
#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace histogram {

struct Rgb {
  unsigned r, g, b;
};

// Y = (2989 R + 5866 G + 1145 B) / 10000, 0 to 255 for channels of 0 to 255.
inline unsigned Luminance(Rgb c) { return (2989u * c.r + 5866u * c.g + 1145u * c.b) / 10000u; }

// Layout 1 R,G,B; 2 A,R,G,B; 3 R,G,B,A; 4 B,G,R; 5 B,G,R,A; 6 A,B,G,R; 7 A,R,G,B and 8 B,G,R,A
// premultiplied. Index -1 stands for the alpha byte, painted as 255.
template <int L>
struct Layout;
template <> struct Layout<1> { static constexpr int kBytes = 3, kR = 0, kG = 1, kB = 2, kA = -1; static constexpr bool kPremultiplied = false; };
template <> struct Layout<2> { static constexpr int kBytes = 4, kR = 1, kG = 2, kB = 3, kA = 0; static constexpr bool kPremultiplied = false; };
template <> struct Layout<3> { static constexpr int kBytes = 4, kR = 0, kG = 1, kB = 2, kA = 3; static constexpr bool kPremultiplied = false; };
template <> struct Layout<4> { static constexpr int kBytes = 3, kR = 2, kG = 1, kB = 0, kA = -1; static constexpr bool kPremultiplied = false; };
template <> struct Layout<5> { static constexpr int kBytes = 4, kR = 2, kG = 1, kB = 0, kA = 3; static constexpr bool kPremultiplied = false; };
template <> struct Layout<6> { static constexpr int kBytes = 4, kR = 3, kG = 2, kB = 1, kA = 0; static constexpr bool kPremultiplied = false; };
template <> struct Layout<7> { static constexpr int kBytes = 4, kR = 1, kG = 2, kB = 3, kA = 0; static constexpr bool kPremultiplied = true; };
template <> struct Layout<8> { static constexpr int kBytes = 4, kR = 2, kG = 1, kB = 0, kA = 3; static constexpr bool kPremultiplied = true; };

// A premultiplied channel divided by A / 255 in single precision and truncated; limited to 255 so
// colour above alpha (rounding, or data that is not premultiplied) stays a level.
inline unsigned Unpremultiply(unsigned channel, float alpha) {
  const float v = static_cast<float>(channel) / alpha;
  return v >= 255.0f ? 255u : static_cast<unsigned>(v);
}

template <int L>
inline Rgb Read(const std::uint8_t* p) {
  using T = Layout<L>;
  if constexpr (T::kPremultiplied) {
    if (p[T::kA] == 0) return {0, 0, 0};
    const float alpha = static_cast<float>(p[T::kA]) / 255.0f;
    return {Unpremultiply(p[T::kR], alpha), Unpremultiply(p[T::kG], alpha), Unpremultiply(p[T::kB], alpha)};
  } else {
    return {p[T::kR], p[T::kG], p[T::kB]};
  }
}

template <int L>
inline void Paint(std::uint8_t* p, const unsigned char (&color)[3]) {
  using T = Layout<L>;
  p[T::kR] = color[0];
  p[T::kG] = color[1];
  p[T::kB] = color[2];
  if constexpr (T::kA >= 0) p[T::kA] = 255;
}

// Bytes per pixel of a layout, 0 for an unknown one.
inline int BytesPerPixel(int layout) {
  switch (layout) {
    case 1: case 4: return 3;
    case 2: case 3: case 5: case 6: case 7: case 8: return 4;
    default: return 0;
  }
}

// Calls f with the layout as a compile-time constant; false for an unknown layout.
template <typename F>
inline bool WithLayout(int layout, F&& f) {
  switch (layout) {
    case 1: f(std::integral_constant<int, 1>{}); return true;
    case 2: f(std::integral_constant<int, 2>{}); return true;
    case 3: f(std::integral_constant<int, 3>{}); return true;
    case 4: f(std::integral_constant<int, 4>{}); return true;
    case 5: f(std::integral_constant<int, 5>{}); return true;
    case 6: f(std::integral_constant<int, 6>{}); return true;
    case 7: f(std::integral_constant<int, 7>{}); return true;
    case 8: f(std::integral_constant<int, 8>{}); return true;
    default: return false;
  }
}

}  // namespace histogram
