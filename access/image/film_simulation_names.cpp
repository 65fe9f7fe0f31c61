// Our names for the looks: the one place they are kept.
#include "image/film_simulation_names.h"

namespace access_image {
namespace {

// Names are string literals, so callers may keep the pointers and must not free them.
// CExifMetaInfo copies a name into a buffer promised to hold 257 bytes, which limits a new name to
// 256 characters.
struct Look {
  int value;
  const char* name;
};

constexpr Look kFilmSimulations[] = {
    {0x000, "Standard"}, {0x100, "Vivid"},      {0x200, "Soft"},      {0x300, "Portrait"},
    {0x400, "Landscape"}, {0x500, "Classic"},   {0x600, "Cinema"},    {0x700, "Faded"},
    {0x800, "Monochrome"}, {0x900, "Sepia"},    {0xA00, "Bleach"},    {0xB00, "Cool Film"},
};

// Two values may share a name, as 0x100 and 0x180 do; a value listed twice would give its first
// row.
constexpr Look kColourLooks[] = {
    {0x000, "Standard"}, {0x080, "Soft"},     {0x100, "Vivid"},
    {0x180, "Vivid"},    {0x300, "Monochrome"}, {0x310, "Sepia"},
};

const char* Find(const Look* rows, int n, int value) {
  for (int i = 0; i < n; ++i)
    if (rows[i].value == value) return rows[i].name;
  return nullptr;
}

}  // namespace

const char* FilmSimulationName(int value) {
  return Find(kFilmSimulations, sizeof kFilmSimulations / sizeof kFilmSimulations[0], value);
}

const char* ColourLookName(int value) { return Find(kColourLooks, sizeof kColourLooks / sizeof kColourLooks[0], value); }

}  // namespace access_image
