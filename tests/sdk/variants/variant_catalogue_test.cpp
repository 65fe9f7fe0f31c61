// The families' row tables as built: counts per the catalogue, every row reachable through its
// bundle's lookup with the name and signature the table gives, and the codes that set families apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "loaded_module.h"

namespace {

using Lookup = long (*)(long, char*, long*, char*);

// One line of a rows file. A NOROW line stands for a function that is exported but has no entry in
// the code lookup, so its code is never used.
struct Row {
  bool inTable;
  long code;
  std::string name;
  std::string signature;
};

std::string ModuleName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "KV%04dAPI", number);
  return name;
}

// A file that can't be opened gives an empty text and so no rows. CountsMatchTheCatalogue then
// fails, since no family has fewer than 51 rows.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first letter tells the sort of call and each further letter is one argument, so "Cpp" takes
// two arguments and "Sl" one. FUNC lines don't come here, because they carry their own signature.
// A kind not named in the two tests falls through to "Gp".
std::string SignatureOfKind(const std::string& kind) {
  if (kind == "CAP" || kind == "RANGE_CAP") return "Cpp";
  if (kind == "SET" || kind == "PLAIN_SET" || kind == "CONV_SET") return "Sl";
  return "Gp";  // GET, CONV_GET
}

// The generated table (the reference's own rows file for the reference family, followed through
// its includes).
std::vector<Row> RowsOf(const std::string& path) {
  std::vector<Row> rows;
  // The groups are kind, ROW or NOROW, code, name and the optional quoted signature. The match
  // starts at the first column and takes upper-case hex digits only, so an indented line or a
  // lower-case code is passed over and shows as a wrong count. FUNC(ROW, 0x4064,
  // SDK_FormatMemoryCard, "A") would give code 0x4064 and signature "A".
  static const std::regex row(R"(^([A-Z_]+)\((ROW|NOROW), (0x[0-9A-F]+|0), (SDK_\w+)(?:, \"([^\"]*)\")?)");
  static const std::regex include(R"(^#include \"([^\"]+)\")");
  std::istringstream lines(ReadWhole(path));
  // Includes are relative to the including file. Without a slash in the path, rfind gives npos,
  // npos + 1 wraps to 0 and the directory is empty.
  const std::string dir = path.substr(0, path.rfind('/') + 1);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, include)) {
      // The included rows go in at the place of the include, and nested includes are followed by
      // the same recursion.
      for (Row& r : RowsOf(dir + m[1].str())) rows.push_back(std::move(r));
    } else if (std::regex_search(line, m, row)) {
      const std::string kind = m[1];
      // Base 0 lets stol read both forms the pattern admits: 0x2101 as hexadecimal and a plain 0.
      rows.push_back({m[2] == "ROW", std::stol(m[3], nullptr, 0), m[4],
                      kind == "FUNC" ? m[5].str() : SignatureOfKind(kind)});
    }
  }
  return rows;
}

std::string RowsPath(int number) {
  // The reference family has its own rows file at a path set by the build. The others follow the
  // module name, so 8 gives KV0008API.rows in the build directory.
  if (number == 22) return REFERENCE_ROWS;
  return std::string(CAPDECK_BUILD_DIR) + "/sdk/variants/" + ModuleName(number) + ".rows";
}

// The catalogue's rows and exports per family, the rows whose functions are not written yet (none
// now) and the 175 unnamed row-less exports of the fallback family.
struct CatalogueEntry {
  int number;
  size_t rows;
  // Counts functions with and without rows. Family 1 has 151 rows among 339 exports, so its file
  // must hold 188 NOROW lines.
  size_t exports;
  size_t rowsNotBuilt;
  // Taken off the exports before comparing: for family 0 the file must have 408 - 175 = 233 lines,
  // 51 of them marked ROW.
  size_t rowlessNotBuilt;
};
constexpr CatalogueEntry kCatalogue[] = {
    {0, 51, 408, 0, 175},  {1, 151, 339, 0, 0},  {2, 181, 365, 0, 0},  {3, 191, 373, 0, 0},
    {4, 184, 368, 0, 0},   {5, 180, 364, 0, 0},  {6, 206, 388, 0, 0},  {7, 195, 377, 0, 0},
    {8, 291, 473, 0, 0},   {9, 207, 389, 0, 0},  {10, 223, 405, 0, 0}, {11, 292, 474, 0, 0},
    {12, 226, 408, 0, 0},  {13, 289, 471, 0, 0}, {14, 610, 792, 0, 0}, {15, 610, 792, 0, 0},
    {16, 615, 797, 0, 0},  {17, 615, 797, 0, 0}, {18, 623, 805, 0, 0}, {19, 623, 805, 0, 0},
    {20, 639, 821, 0, 0},  {21, 681, 863, 0, 0}, {22, 809, 991, 0, 0}, {23, 723, 903, 0, 0},
};

class FamilyTable : public ::testing::TestWithParam<CatalogueEntry> {};

TEST_P(FamilyTable, CountsMatchTheCatalogue) {
  const CatalogueEntry& entry = GetParam();
  const std::vector<Row> rows = RowsOf(RowsPath(entry.number));
  size_t tabled = 0;
  for (const Row& r : rows) tabled += r.inTable;
  EXPECT_EQ(tabled, entry.rows - entry.rowsNotBuilt);
  EXPECT_EQ(rows.size(), entry.exports - entry.rowsNotBuilt - entry.rowlessNotBuilt);
}

// Compares the text table with the built module: the file says what to expect, and the module's
// own lookup must give the same name, signature and argument count for each code.
TEST_P(FamilyTable, EveryRowResolvesThroughTheLoadedBundle) {
  const CatalogueEntry& entry = GetParam();
  LoadedModule module(ModuleName(entry.number));
  ASSERT_TRUE(module.loaded()) << dlerror();
  auto lookup = module.function<Lookup>("ZSDK_APICode2APIInfo");
  ASSERT_NE(lookup, nullptr);
  std::vector<long> codes;
  for (const Row& r : RowsOf(RowsPath(entry.number))) {
    // Checked before the NOROW lines are skipped, because those functions must be exported too.
    EXPECT_NE(module.symbol(r.name.c_str()), nullptr) << r.name;
    if (!r.inTable) continue;
    codes.push_back(r.code);
    char name[256] = {}, signature[256] = {};
    // Starts at a value no signature can produce, so a lookup that leaves it unset is noticed even
    // for "A", whose count is 0.
    long argCount = -1;
    ASSERT_EQ(lookup(r.code, name, &argCount, signature), 0) << std::hex << r.code;
    EXPECT_EQ(name, r.name);
    EXPECT_EQ(signature, r.signature) << r.name;
    // The first letter is not an argument: "Gpp" must report 2.
    EXPECT_EQ(argCount, static_cast<long>(r.signature.size()) - 1);
  }
  // Sorting brings equal codes side by side, which is what adjacent_find needs to see them. NOROW
  // codes were never collected, so they can't clash here.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "two rows share a code";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, FamilyTable, ::testing::ValuesIn(kCatalogue),
                         [](const auto& info) { return ModuleName(info.param.number); });

// Codes that tell the families apart: the name and signature a family's lookup gives, or none.
struct Resolution {
  int number;
  long code;
  // With an empty name the lookup must return -1 and both text buffers must still read as empty.
  const char* name;  // "": no row
  const char* signature;
};
constexpr Resolution kResolutions[] = {
    {1, 0x205A, "SDK_SetSensitivityFineTune", "Sl"},
    {1, 0x2060, "", ""},
    {1, 0x2061, "", ""},
    {1, 0x4064, "SDK_FormatMemoryCard", "A"},
    {1, 0x4055, "SDK_CheckBatteryInfo", "Gpp"},
    {1, 0x2203, "SDK_SetAFMode", "Sl"},
    {1, 0x4068, "SDK_GetMediaCapacity", "Gpppp"},
    {8, 0x4055, "SDK_CheckBatteryInfo", "Gpppppppp"},
    {12, 0x4055, "SDK_CheckBatteryInfo", "Gpppppp"},
    {3, 0x2060, "SDK_SetSensitivityFineTune", "Sl"},
    {8, 0x2060, "SDK_SetSensitivityFineTune", "Sll"},
    {5, 0x4041, "SDK_SetFunctionLockCategory", "Sll"},
    {11, 0x4041, "SDK_SetFunctionLockCategory", "Slll"},
    {13, 0x2147, "SDK_SetCustomSetting", "Sl"},
    {14, 0x2147, "SDK_SetCustomSetting", "Slll"},
    {14, 0x423A, "SDK_CapCustomDispInfo", "Cpppp"},
    {23, 0x4217, "SDK_SetCustomDispInfo", "Sll"},
    {22, 0x4217, "SDK_SetCustomDispInfo", "Slll"},
    {10, 0x4218, "SDK_GetCustomDispInfo", "Gp"},
    {22, 0x4299, "SDK_GetPlayBackFileFormat", "Gp"},
    {23, 0x4299, "SDK_CapRemoteCtrlDialSetting", "Cpp"},
    {21, 0x2329, "", ""},
    {21, 0x2328, "SDK_CapFlashCompensation", "Cpp"},
    {21, 0x232A, "SDK_SetFlashCompensation", "Sl"},
    {21, 0x423F, "SDK_SetC2PAFunction", "Sl"},
    {23, 0x2306, "SDK_SetFlashMode", "Sl"},
    {22, 0x2306, "", ""},
    {0, 0x2147, "", ""},
    {0, 0x407A, "SDK_CapPixelShiftSettings", "Cpp"},
    {2, 0x2233, "SDK_GetTNumber", "Gp"},
    {4, 0x2233, "SDK_GetTNumber", "Gp"},
    {3, 0x2233, "", ""},
    {5, 0x2233, "", ""},
    {2, 0x2268, "", ""},
    {20, 0x21A1, "SDK_SetPortraitEnhancer", "Sl"},
    {21, 0x21A1, "", ""},
    {22, 0x36A8, "SDK_GetMovieTNumber", "Gp"},
    {23, 0x36A8, "SDK_GetMovieTNumber", "Gp"},
    {21, 0x36A8, "", ""},
};

TEST(FamilyCodes, EachFamilyResolvesItsOwnRows) {
  for (const Resolution& r : kResolutions) {
    SCOPED_TRACE(ModuleName(r.number) + " code " + std::to_string(r.code));
    // The module is loaded anew for each entry, as neighbouring entries may belong to different
    // families.
    LoadedModule module(ModuleName(r.number));
    ASSERT_TRUE(module.loaded());
    auto lookup = module.function<Lookup>("ZSDK_APICode2APIInfo");
    // Zeroed for each entry, so a name left from the previous lookup can't pass for an answer.
    char name[256] = {}, signature[256] = {};
    long argCount = -1;
    const long result = lookup(r.code, name, &argCount, signature);
    EXPECT_EQ(result, *r.name ? 0 : -1);
    EXPECT_STREQ(name, r.name);
    EXPECT_STREQ(signature, r.signature);
  }
}

// Exports with and without rows: the row-less ones some families keep, names a family lacks.
TEST(FamilyCodes, ExportsAsCatalogued) {
  // Looks at exported symbols only. A true here doesn't say that the function can be reached by a
  // code.
  const struct {
    int number;
    const char* name;
    bool exported;
  } cases[] = {
      {1, "SDK_SetFocusPos", true},  {1, "SDK_GetThroughImageZoom", true}, {2, "SDK_SetCropMode", true},
      {5, "SDK_GetCropMode", true},  {3, "SDK_SetCropMode", true},         {0, "SDK_SetCustomSetting", false},
      {6, "SDK_SetFocusPos", true},  {1, "SDK_GetSensitivityFineTune", false},
  };
  for (const auto& c : cases) {
    LoadedModule module(ModuleName(c.number));
    EXPECT_EQ(module.symbol(c.name) != nullptr, c.exported) << ModuleName(c.number) << " " << c.name;
  }
}

TEST(FamilyCodes, FamiliesThatShareATableHaveEqualRows) {
  // Only the first pair spells out its type; the bare braces after it take that type. The files
  // are compared as text, so a difference in order or spacing fails as well, and an include line
  // is compared without being followed.
  for (const auto& [first, second] : {std::pair{14, 15}, {16, 17}, {18, 19}})
    EXPECT_EQ(ReadWhole(RowsPath(first)), ReadWhole(RowsPath(second))) << first << " " << second;
}

}  // namespace
