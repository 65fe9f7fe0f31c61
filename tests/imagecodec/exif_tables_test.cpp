// The description tables: their sizes and the computed defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "imagecodec/exif/exif_tables.h"

namespace {

// Compares the row count of each listed description table, which TableRows finds from the table
// pointer alone, and checks default values stored with them. One table is expected to be empty, so
// a count of 0 has to work.
TEST(ExifTables, RowCountsAndTheComputedDefaults) {
  const std::pair<const TIFF_Entry*, int> tables[] = {
      {Exif_CompEntries, 19},          {Exif_UncompRGBEntries, 27},       {Exif_UncompYCCEntries, 30},
      {Exif_CompThumbnailEntries, 22}, {Exif_ExifIFDEntries, 60},         {GPS_Entries, 31},
      {Exif_InterOperabilityIFDEntries, 5}, {Exif_CompMandatoryEntries, 3}, {Exif_YCCMandatoryEntries, 0},
  };
  for (const auto& [table, rows] : tables) EXPECT_EQ(TableRows(table), rows);
  // The transfer function is the 2.2 power curve; the first 32 values are the published ones.
  const std::uint16_t published[32] = {0,   0,   2,   4,   7,   11,  17,  24,  32,  42,  53,  65,  79,  94,  111, 129,
                                       148, 169, 192, 216, 242, 270, 299, 330, 362, 396, 432, 469, 508, 549, 591, 635};
  for (int i = 0; i < kTransferFunctionValues; ++i) {
    // Rounding is to the nearest integer, so for i = 2 the curve gives about 1.53 and the table
    // must hold 2; truncation would give 1.
    EXPECT_EQ(theTransFunc[i], std::lround(65535.0 * std::pow(i / 255.0, 2.2))) << i;
    if (i < 32) {
      EXPECT_EQ(theTransFunc[i], published[i]) << i;
    }
  }
  const TIFF_Entry* index = Exif_InterOperabilityIFDEntries->find(1);
  ASSERT_NE(index, nullptr);
  EXPECT_STREQ(static_cast<const char*>(index->value), "R98");
  // The version is four characters without a terminator, so it is compared by length and not as a
  // string.
  EXPECT_EQ(std::memcmp(Exif_Version, "0230", 4), 0);
}

}  // namespace
