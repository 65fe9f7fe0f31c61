#pragma once
// The display names of the camera's film-simulation looks, by maker-note value.
namespace access_image {

inline constexpr unsigned short kFilmSimulationTag = 0x1401;
inline constexpr unsigned short kColourLookTag = 0x1003;

// Null for a value without a name.
const char* FilmSimulationName(int value);
// Names of the colour setting, which also tells the monochrome and sepia looks apart.
const char* ColourLookName(int value);

}  // namespace access_image
