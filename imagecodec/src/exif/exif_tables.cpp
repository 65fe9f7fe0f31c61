// The EXIF description tables, one row a line, and their default values in machine order.
#include "imagecodec/exif/exif_tables.h"

namespace {

using namespace tiff_type;

// ORed into a row's type to mark its count as variable: kAscii | V with count 1 is text of no
// fixed length, while kAscii with 13 is fixed.
constexpr std::uint16_t V = TIFF_Entry::kVariableCount;

// Builds a row at compile time. The defaults pointer carries no length, so the array behind it
// must hold at least count values of the row's type, and a rational takes two integers per count.
// Null means that the row has no default.
constexpr TIFF_Entry Row(std::uint16_t tag, std::uint16_t type, std::uint32_t count, const void* defaults = nullptr) {
  return {tag, type, count, defaults};
}

// The single-value arrays are shared by many rows, so changing one changes the default of each row
// that points to it.
constexpr std::uint16_t kShort0[] = {0};
constexpr std::uint16_t kShort1[] = {1};
constexpr std::uint16_t kShort2[] = {2};
constexpr std::uint16_t kShort3[] = {3};
// Three samples of 8 bits, matching count 3 of the 0x0102 row.
constexpr std::uint16_t kBitsPerSample[] = {8, 8, 8};
constexpr std::uint16_t kSubSampling[] = {2, 2};
// The largest 32-bit value, 2^32 - 1, is the TIFF default and puts the whole picture in one strip.
constexpr std::uint32_t kRowsPerStrip[] = {4294967295u};
// Numerator and denominator pairs: 2831/10000 = 0.2831 and 2970/10000 = 0.297, so four integers
// serve a row of count 2.
constexpr std::uint32_t kWhitePoint[] = {2831, 10000, 2970, 10000};
// x and y of red, green and blue in that order: 0.625, 0.34, then 0.28, 0.595, then 0.155, 0.07.
// Six rationals take twelve integers.
constexpr std::uint32_t kPrimaries[] = {625, 1000, 340, 1000, 280, 1000, 595, 1000, 155, 1000, 70, 1000};
// The luma weights 0.299, 0.587 and 0.114 of red, green and blue, which add up to 1.
constexpr std::uint32_t kCoefficients[] = {299, 1000, 587, 1000, 114, 1000};
// Black and white reference for Y, Cb and Cr in turn: 0 to 255 for luma, but 128 to 255 for the
// two chroma channels, whose zero point is 128.
constexpr std::uint32_t kYCCReference[] = {0, 1, 255, 1, 128, 1, 255, 1, 128, 1, 255, 1};
// Black and white reference for red, green and blue, 0 to 255 in each.
constexpr std::uint32_t kRGBReference[] = {0, 1, 255, 1, 0, 1, 255, 1, 0, 1, 255, 1};
// 720000/10000 = 72. The mandatory tables pair it with resolution unit 2, inches, which gives 72
// dots per inch.
constexpr std::uint32_t kResolution[] = {720000, 10000};
// The channel order Y, Cb, Cr, with 0 for a component that does not exist.
constexpr std::uint8_t kComponents[] = {1, 2, 3, 0};
constexpr std::uint8_t kUndefined3[] = {3};
constexpr std::uint8_t kUndefined1[] = {1};
constexpr std::uint8_t kInteropVersion[] = {0x00, 0x01, 0x00, 0x00};

// GPS defaults.
constexpr std::uint8_t kGpsVersion[] = {2, 2, 0, 0};
constexpr std::uint8_t kByte0[] = {0};
// Degrees, minutes and seconds as three rationals: 35/1, 48/1 and 132/100 stand for 35 degrees, 48
// minutes, 1.32 seconds. The hundredths live in the denominator, so a new value must keep the pair
// consistent.
constexpr std::uint32_t kLatitude[] = {35, 1, 48, 1, 132, 100};
constexpr std::uint32_t kLongitude[] = {139, 1, 35, 1, 140, 100};
constexpr std::uint32_t kZeroOver1[] = {0, 1};
constexpr std::uint32_t kZeroTime[] = {0, 1, 0, 1, 0, 1};
constexpr std::uint32_t kZeroOver10[] = {0, 10};
constexpr std::uint32_t kZeroOver100[] = {0, 100};
// 35 degrees, 39 minutes and 238/10 = 23.8 seconds.
constexpr std::uint32_t kDestLatitude[] = {35, 1, 39, 1, 238, 10};
constexpr std::uint32_t kDestLongitude[] = {139, 1, 43, 1, 208, 10};
// 15000/100 = 150 degrees.
constexpr std::uint32_t kDestBearing[] = {15000, 100};
// 178/10 = 17.8, in the kilometres named by the "K" default of row 25.
constexpr std::uint32_t kDestDistance[] = {178, 10};
// ASCII defaults are copied at the described count, so the 64-byte ones are 64 bytes long.
constexpr char kEmpty64[64] = "";
// The five letters are followed by 59 zero bytes, which the language fills in.
constexpr char kTokyo64[64] = "TOKYO";

}  // namespace

// Four ASCII digits with no terminating zero, so this and FlashPixVersion must be handled by
// length and not as C strings.
const char Exif_Version[4] = {'0', '2', '3', '0'};
const char FlashPixVersion[4] = {'0', '1', '0', '0'};
// Three letters and the terminating zero fill the four bytes exactly.
const char kInteroperabilityIndex[4] = "R98";

// A gamma 2.2 curve from 8-bit to 16-bit values: entry i is 65535 * (i / 255)^2.2, rounded. Entry
// 128 gives 0.5020^2.2 = 0.2195, times 65535 = 14386. The values never fall, from 0 at the first
// to 65535 at the last. The 0x012D rows use the array with count 256, so its length and that count
// must change together.
const std::uint16_t theTransFunc[kTransferFunctionValues] = {
    0, 0, 2, 4, 7, 11, 17, 24, 32, 42, 53, 65, 79, 94, 111, 129,
    148, 169, 192, 216, 242, 270, 299, 330, 362, 396, 432, 469, 508, 549, 591, 635,
    681, 729, 779, 830, 883, 938, 995, 1053, 1113, 1175, 1239, 1305, 1373, 1443, 1514, 1587,
    1663, 1740, 1819, 1900, 1983, 2068, 2155, 2243, 2334, 2427, 2521, 2618, 2717, 2817, 2920, 3024,
    3131, 3240, 3350, 3463, 3578, 3694, 3813, 3934, 4057, 4182, 4309, 4438, 4570, 4703, 4838, 4976,
    5115, 5257, 5401, 5547, 5695, 5845, 5998, 6152, 6309, 6468, 6629, 6792, 6957, 7124, 7294, 7466,
    7640, 7816, 7994, 8175, 8358, 8543, 8730, 8919, 9111, 9305, 9501, 9699, 9900, 10102, 10307, 10515,
    10724, 10936, 11150, 11366, 11585, 11806, 12029, 12254, 12482, 12712, 12944, 13179, 13416, 13655, 13896, 14140,
    14386, 14635, 14885, 15138, 15394, 15652, 15912, 16174, 16439, 16706, 16975, 17247, 17521, 17798, 18077, 18358,
    18642, 18928, 19216, 19507, 19800, 20095, 20393, 20694, 20996, 21301, 21609, 21919, 22231, 22546, 22863, 23182,
    23504, 23829, 24156, 24485, 24817, 25151, 25487, 25826, 26168, 26512, 26858, 27207, 27558, 27912, 28268, 28627,
    28988, 29351, 29717, 30086, 30457, 30830, 31206, 31585, 31966, 32349, 32735, 33124, 33514, 33908, 34304, 34702,
    35103, 35507, 35913, 36321, 36732, 37146, 37562, 37981, 38402, 38825, 39252, 39680, 40112, 40546, 40982, 41421,
    41862, 42306, 42753, 43202, 43654, 44108, 44565, 45025, 45487, 45951, 46418, 46888, 47360, 47835, 48313, 48793,
    49275, 49761, 50249, 50739, 51232, 51728, 52226, 52727, 53230, 53736, 54245, 54756, 55270, 55787, 56306, 56828,
    57352, 57879, 58409, 58941, 59476, 60014, 60554, 61097, 61642, 62190, 62741, 63295, 63851, 64410, 64971, 65535,
};

// Describes the main directory of a compressed picture, so it has no rows for size, strips or bits
// per sample. Rows rise by tag. Exif_Reader starts from row 0 to look up the EXIF pointer 0x8769,
// so that row has to stay in this table, as LONG with count 1.
const TIFF_Entry Exif_CompEntries[] = {
    Row(0x010E, kAscii | V, 1),
    Row(0x010F, kAscii | V, 1),
    Row(0x0110, kAscii | V, 1),
    Row(0x0112, kShort, 1, kShort1),
    Row(0x011A, kRational, 1),
    Row(0x011B, kRational, 1),
    Row(0x0128, kShort, 1, kShort2),
    Row(0x012D, kShort | V, 256, theTransFunc),
    Row(0x0131, kAscii | V, 1),
    Row(0x0132, kAscii | V, 1),
    Row(0x013B, kAscii | V, 1),
    Row(0x013E, kRational, 2, kWhitePoint),
    Row(0x013F, kRational, 6, kPrimaries),
    Row(0x0211, kRational, 3, kCoefficients),
    Row(0x0213, kShort, 1, kShort1),
    Row(0x0214, kRational, 6, kYCCReference),
    Row(0x8298, kAscii | V, 1),
    Row(0x8769, kLong, 1),
    Row(0x8825, kLong, 1),
    kTableEnd,
};

// A macro, because C++ cannot splice one array's rows into another's initializer. The last row has
// no comma after it; the place of use adds one.
#define CAPDECK_UNCOMP_HEAD                   \
  Row(0x0100, kInteger, 1),                   \
  Row(0x0101, kInteger, 1),                   \
  Row(0x0102, kShort, 3, kBitsPerSample),     \
  Row(0x0103, kShort, 1, kShort1),            \
  Row(0x0106, kShort, 1),                     \
  Row(0x010E, kAscii | V, 1),                 \
  Row(0x010F, kAscii | V, 1),                 \
  Row(0x0110, kAscii | V, 1),                 \
  Row(0x0111, kInteger | V, 1),               \
  Row(0x0112, kShort, 1, kShort1),            \
  Row(0x0115, kShort, 1, kShort3),            \
  Row(0x0116, kInteger, 1, kRowsPerStrip),    \
  Row(0x0117, kInteger | V, 1),               \
  Row(0x011A, kRational, 1),                  \
  Row(0x011B, kRational, 1),                  \
  Row(0x011C, kShort, 1, kShort1),            \
  Row(0x0128, kShort, 1, kShort2),            \
  Row(0x012D, kShort | V, 256, theTransFunc), \
  Row(0x0131, kAscii | V, 1),                 \
  Row(0x0132, kAscii | V, 1),                 \
  Row(0x013B, kAscii | V, 1),                 \
  Row(0x013E, kRational, 2, kWhitePoint),     \
  Row(0x013F, kRational, 6, kPrimaries)

// Brings the end mark with it, so a row placed after this macro would lie beyond the end of the
// table.
#define CAPDECK_UNCOMP_TAIL \
  Row(0x8298, kAscii | V, 1), Row(0x8769, kLong, 1), Row(0x8825, kLong, 1), kTableEnd

// The two uncompressed tables share their first 23 and last 3 rows.
const TIFF_Entry Exif_UncompRGBEntries[] = {
    CAPDECK_UNCOMP_HEAD,
    Row(0x0214, kRational, 6, kRGBReference),
    CAPDECK_UNCOMP_TAIL,
};

// Adds the luma weights, subsampling and positioning that RGB has no use for. The default
// subsampling of 2, 2 halves chroma both ways, and 0x0214 takes the YCbCr reference instead of the
// RGB one. TableRows gives 23 + 4 + 3 = 30 here and 23 + 1 + 3 = 27 for the RGB table.
const TIFF_Entry Exif_UncompYCCEntries[] = {
    CAPDECK_UNCOMP_HEAD,
    Row(0x0211, kRational, 3, kCoefficients),
    Row(0x0212, kShort, 2, kSubSampling),
    Row(0x0213, kShort, 1, kShort1),
    Row(0x0214, kRational, 6, kYCCReference),
    CAPDECK_UNCOMP_TAIL,
};

#undef CAPDECK_UNCOMP_HEAD
#undef CAPDECK_UNCOMP_TAIL

// The rows of Exif_CompEntries plus three: compression 0x0103, and the offset 0x0201 and length
// 0x0202 of the JPEG stream. The last two are LONG with count 1, the only form that LongValue
// accepts when the thumbnail is read.
const TIFF_Entry Exif_CompThumbnailEntries[] = {
    Row(0x0103, kShort, 1, kShort1),
    Row(0x010E, kAscii | V, 1),
    Row(0x010F, kAscii | V, 1),
    Row(0x0110, kAscii | V, 1),
    Row(0x0112, kShort, 1, kShort1),
    Row(0x011A, kRational, 1),
    Row(0x011B, kRational, 1),
    Row(0x0128, kShort, 1, kShort2),
    Row(0x012D, kShort | V, 256, theTransFunc),
    Row(0x0131, kAscii | V, 1),
    Row(0x0132, kAscii | V, 1),
    Row(0x013B, kAscii | V, 1),
    Row(0x013E, kRational, 2, kWhitePoint),
    Row(0x013F, kRational, 6, kPrimaries),
    Row(0x0201, kLong, 1),
    Row(0x0202, kLong, 1),
    Row(0x0211, kRational, 3, kCoefficients),
    Row(0x0213, kShort, 1, kShort1),
    Row(0x0214, kRational, 6, kYCCReference),
    Row(0x8298, kAscii | V, 1),
    Row(0x8769, kLong, 1),
    Row(0x8825, kLong, 1),
    kTableEnd,
};

// In the stored order (0x9214 sits among the 0xA4xx rows).
const TIFF_Entry Exif_ExifIFDEntries[] = {
    Row(0x829A, kRational, 1),
    Row(0x829D, kRational, 1),
    Row(0x8822, kShort, 1, kShort0),
    Row(0x8824, kAscii | V, 1),
    Row(0x8827, kShort | V, 1),
    Row(0x8828, kUndefined | V, 1),
    Row(0x9000, kUndefined, 4),
    Row(0x9003, kAscii | V, 1),
    Row(0x9004, kAscii | V, 1),
    Row(0x9101, kUndefined, 4, kComponents),
    Row(0x9102, kRational, 1),
    Row(0x9201, kSRational, 1),
    Row(0x9202, kRational, 1),
    Row(0x9203, kSRational, 1),
    Row(0x9204, kSRational, 1),
    Row(0x9205, kRational, 1),
    Row(0x9206, kRational, 1),
    Row(0x9207, kShort, 1, kShort0),
    Row(0x9208, kShort, 1, kShort0),
    Row(0x9209, kShort, 1, kShort0),
    Row(0x920A, kRational, 1),
    Row(0x927C, kUndefined | V, 1),
    Row(0x9286, kUndefined | V, 1),
    Row(0x9290, kAscii | V, 1),
    Row(0x9291, kAscii | V, 1),
    Row(0x9292, kAscii | V, 1),
    Row(0xA000, kUndefined, 4, FlashPixVersion),
    Row(0xA001, kShort, 1, kShort1),
    Row(0xA002, kLong, 1),
    Row(0xA003, kLong, 1),
    Row(0xA004, kAscii, 13),
    Row(0xA005, kLong, 1),
    Row(0xA20B, kRational, 1),
    Row(0xA20C, kUndefined | V, 1),
    Row(0xA20E, kRational, 1),
    Row(0xA20F, kRational, 1),
    Row(0xA210, kShort, 1, kShort2),
    Row(0xA214, kShort, 2),
    Row(0xA215, kRational, 1),
    Row(0xA217, kShort, 1),
    Row(0xA300, kUndefined, 1, kUndefined3),
    Row(0xA301, kUndefined, 1, kUndefined1),
    Row(0xA302, kUndefined | V, 1),
    Row(0xA303, kRational, 1),
    Row(0xA304, kRational, 1),
    Row(0xA305, kShort, 1, kShort2),
    Row(0x9214, kShort, 4),
    Row(0xA401, kShort, 1),
    Row(0xA402, kShort, 1),
    Row(0xA403, kShort, 1),
    Row(0xA404, kRational, 1),
    Row(0xA405, kShort, 1),
    Row(0xA406, kShort, 1),
    Row(0xA407, kShort, 1),
    Row(0xA408, kShort, 1),
    Row(0xA409, kShort, 1),
    Row(0xA40A, kShort, 1),
    Row(0xA40B, kUndefined, 1),
    Row(0xA40C, kShort, 1),
    Row(0xA420, kAscii, 33),
    kTableEnd,
};

// These rows carry a default for each tag, so the table alone supplies complete values: 72 by 72
// dots per inch.
const TIFF_Entry Exif_CompMandatoryEntries[] = {
    Row(0x011A, kRational, 1, kResolution),
    Row(0x011B, kRational, 1, kResolution),
    Row(0x0128, kShort, 1, kShort2),
    kTableEnd,
};

// The same three rows as Exif_CompMandatoryEntries in a separate array, so a change to one does
// not reach the other.
const TIFF_Entry Exif_RGBMandatoryEntries[] = {
    Row(0x011A, kRational, 1, kResolution),
    Row(0x011B, kRational, 1, kResolution),
    Row(0x0128, kShort, 1, kShort2),
    kTableEnd,
};

// The version row 0x9000 has no default, unlike the other two, so its value has to come from
// elsewhere.
const TIFF_Entry Exif_ExifIFDMandatoryEntries[] = {
    Row(0x9000, kUndefined, 4),
    Row(0xA000, kUndefined, 4, FlashPixVersion),
    Row(0xA001, kShort, 1, kShort1),
    kTableEnd,
};

// Holds the end mark alone, so a walk over it finds no rows and needs no test for null.
const TIFF_Entry Exif_YCCMandatoryEntries[] = {kTableEnd};

// The version row has tag 0 but count 4, so it does not end the table.
const TIFF_Entry GPS_Entries[] = {
    Row(0, kByte, 4, kGpsVersion),
    Row(1, kAscii | V, 1, "N"),
    Row(2, kRational, 3, kLatitude),
    Row(3, kAscii | V, 1, "E"),
    Row(4, kRational, 3, kLongitude),
    Row(5, kByte, 1, kByte0),
    Row(6, kRational, 1, kZeroOver1),
    Row(7, kRational, 3, kZeroTime),
    Row(8, kAscii | V, 64, kEmpty64),
    Row(9, kAscii | V, 1, "V"),
    Row(10, kAscii | V, 1, "2"),
    Row(11, kRational, 1, kZeroOver10),
    Row(12, kAscii | V, 1, "K"),
    Row(13, kRational, 1, kZeroOver10),
    Row(14, kAscii | V, 1, "M"),
    Row(15, kRational, 1, kZeroOver100),
    Row(16, kAscii | V, 1, "M"),
    Row(17, kRational, 1, kZeroOver100),
    Row(18, kAscii | V, 64, kTokyo64),
    Row(19, kAscii | V, 1, "N"),
    Row(20, kRational, 3, kDestLatitude),
    Row(21, kAscii | V, 1, "E"),
    Row(22, kRational, 3, kDestLongitude),
    Row(23, kAscii | V, 1, "M"),
    Row(24, kRational, 1, kDestBearing),
    Row(25, kAscii | V, 1, "K"),
    Row(26, kRational, 1, kDestDistance),
    Row(27, kUndefined, 64),
    Row(28, kUndefined, 64),
    Row(29, kAscii, 11),
    Row(30, kShort, 1, kShort0),
    kTableEnd,
};

// Tags 1 and 2 also occur in GPS_Entries with other meanings: tag 1 is "R98" here and "N" there. A
// tag is therefore only meaningful together with the table of its own directory.
const TIFF_Entry Exif_InterOperabilityIFDEntries[] = {
    Row(1, kAscii | V, 1, kInteroperabilityIndex),
    Row(2, kUndefined, 4, kInteropVersion),
    Row(0x1000, kAscii | V, 1),
    Row(0x1001, kInteger, 1),
    Row(0x1002, kInteger, 1),
    kTableEnd,
};

// The end mark is not counted: Exif_CompMandatoryEntries gives 3 and Exif_YCCMandatoryEntries
// gives 0. The table must not be null and must finish with kTableEnd, as nothing else stops the
// loop.
int TableRows(const TIFF_Entry* table) {
  int rows = 0;
  while (!table[rows].isEnd()) ++rows;
  return rows;
}
