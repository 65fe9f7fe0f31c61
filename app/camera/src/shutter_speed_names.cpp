// The shutter-speed value-name table.
#include "camera/shutter_speed_names.h"

#include <deque>
#include <string_view>
#include <vector>

#include "platform/shutter_speed.h"

// clang-format off
const ShutterSpeedFixedRow kShutterSpeedFixedRows[110] = {
    {"KVCamera_ShutterSpeed_1_180000", 5},
    {"KVCamera_ShutterSpeed_1_160000", 6},
    {"KVCamera_ShutterSpeed_1_128000", 7},
    {"KVCamera_ShutterSpeed_1_102400", 9},
    {"KVCamera_ShutterSpeed_1_80000", 12},
    {"KVCamera_ShutterSpeed_1_64000", 15},
    {"KVCamera_ShutterSpeed_1_51200", 19},
    {"KVCamera_ShutterSpeed_1_40000", 24},
    {"KVCamera_ShutterSpeed_1_32000", 30},
    {"KVCamera_ShutterSpeed_1_25600", 38},
    {"KVCamera_ShutterSpeed_1_24000", 43},
    {"KVCamera_ShutterSpeed_1_20000", 48},
    {"KVCamera_ShutterSpeed_1_16000", 61},
    {"KVCamera_ShutterSpeed_1_12800", 76},
    {"KVCamera_ShutterSpeed_1_12000", 86},
    {"KVCamera_ShutterSpeed_1_10000", 96},
    {"KVCamera_ShutterSpeed_1_8000", 122},
    {"KVCamera_ShutterSpeed_1_6400", 153},
    {"KVCamera_ShutterSpeed_1_6000", 172},
    {"KVCamera_ShutterSpeed_1_5000", 193},
    {"KVCamera_ShutterSpeed_1_4000", 244},
    {"KVCamera_ShutterSpeed_1_3200", 307},
    {"KVCamera_ShutterSpeed_1_3000", 345},
    {"KVCamera_ShutterSpeed_1_2500", 387},
    {"KVCamera_ShutterSpeed_1_2000", 488},
    {"KVCamera_ShutterSpeed_1_1600", 615},
    {"KVCamera_ShutterSpeed_1_1500", 690},
    {"KVCamera_ShutterSpeed_1_1250", 775},
    {"KVCamera_ShutterSpeed_1_1000", 976},
    {"KVCamera_ShutterSpeed_1_800", 1230},
    {"KVCamera_ShutterSpeed_1_750", 1381},
    {"KVCamera_ShutterSpeed_1_640", 1550},
    {"KVCamera_ShutterSpeed_1_500", 1953},
    {"KVCamera_ShutterSpeed_1_400", 2460},
    {"KVCamera_ShutterSpeed_1_350", 2762},
    {"KVCamera_ShutterSpeed_1_320", 3100},
    {"KVCamera_ShutterSpeed_1_250", 3906},
    {"KVCamera_ShutterSpeed_1_200", 4921},
    {"KVCamera_ShutterSpeed_1_180", 5524},
    {"KVCamera_ShutterSpeed_1_160", 6200},
    {"KVCamera_ShutterSpeed_1_125", 7812},
    {"KVCamera_ShutterSpeed_1_100", 9843},
    {"KVCamera_ShutterSpeed_1_90", 11048},
    {"KVCamera_ShutterSpeed_1_80", 12401},
    {"KVCamera_ShutterSpeed_1_60", 15625},
    {"KVCamera_ShutterSpeed_1_50", 19686},
    {"KVCamera_ShutterSpeed_1_45", 22097},
    {"KVCamera_ShutterSpeed_1_40", 24803},
    {"KVCamera_ShutterSpeed_1_30", 31250},
    {"KVCamera_ShutterSpeed_1_25", 39372},
    {"KVCamera_ShutterSpeed_1_20", 49606},
    {"KVCamera_ShutterSpeed_1_15", 62500},
    {"KVCamera_ShutterSpeed_1_13", 78745},
    {"KVCamera_ShutterSpeed_1_10", 99212},
    {"KVCamera_ShutterSpeed_1_8", 125000},
    {"KVCamera_ShutterSpeed_1_6", 157490},
    {"KVCamera_ShutterSpeed_1_5", 198425},
    {"KVCamera_ShutterSpeed_1_4", 250000},
    {"KVCamera_ShutterSpeed_1_3", 314980},
    {"KVCamera_ShutterSpeed_1_2P5", 396850},
    {"KVCamera_ShutterSpeed_1_2", 500000},
    {"KVCamera_ShutterSpeed_1_1P6", 629960},
    {"KVCamera_ShutterSpeed_1_1P5", 707106},
    {"KVCamera_ShutterSpeed_1_1P3", 793700},
    {"KVCamera_ShutterSpeed_1", 1000000},
    {"KVCamera_ShutterSpeed_1P3", 1259921},
    {"KVCamera_ShutterSpeed_1P5", 1414213},
    {"KVCamera_ShutterSpeed_1P5", 1587401},
    {"KVCamera_ShutterSpeed_1P6", 1587401},
    {"KVCamera_ShutterSpeed_2", 2000000},
    {"KVCamera_ShutterSpeed_2P5", 2519842},
    {"KVCamera_ShutterSpeed_3", 3174802},
    {"KVCamera_ShutterSpeed_4", 4000000},
    {"KVCamera_ShutterSpeed_5", 5039684},
    {"KVCamera_ShutterSpeed_6P5", 6349604},
    {"KVCamera_ShutterSpeed_8", 8000000},
    {"KVCamera_ShutterSpeed_10", 10079368},
    {"KVCamera_ShutterSpeed_13", 12699208},
    {"KVCamera_ShutterSpeed_15", 16000000},
    {"KVCamera_ShutterSpeed_20", 20158736},
    {"KVCamera_ShutterSpeed_25", 25398416},
    {"KVCamera_ShutterSpeed_30", 32000000},
    {"KVCamera_ShutterSpeed_35S", 35000000},
    {"KVCamera_ShutterSpeed_40S", 40000000},
    {"KVCamera_ShutterSpeed_40", 40317473},
    {"KVCamera_ShutterSpeed_45S", 45000000},
    {"KVCamera_ShutterSpeed_50S", 50000000},
    {"KVCamera_ShutterSpeed_50", 50796833},
    {"KVCamera_ShutterSpeed_55S", 55000000},
    {"KVCamera_ShutterSpeed_60S", 60000000},
    {"KVCamera_ShutterSpeed_60", 64000000},
    {"KVCamera_ShutterSpeed_80", 80634947},
    {"KVCamera_ShutterSpeed_100", 101593667},
    {"KVCamera_ShutterSpeed_2M", 64000030},
    {"KVCamera_ShutterSpeed_125", 128000000},
    {"KVCamera_ShutterSpeed_160", 161269894},
    {"KVCamera_ShutterSpeed_200", 203187334},
    {"KVCamera_ShutterSpeed_4M", 64000060},
    {"KVCamera_ShutterSpeed_250", 256000000},
    {"KVCamera_ShutterSpeed_320", 322539788},
    {"KVCamera_ShutterSpeed_400", 406374669},
    {"KVCamera_ShutterSpeed_8M", 64000090},
    {"KVCamera_ShutterSpeed_500", 512000000},
    {"KVCamera_ShutterSpeed_640", 645079577},
    {"KVCamera_ShutterSpeed_800", 812749338},
    {"KVCamera_ShutterSpeed_15M", 64000120},
    {"KVCamera_ShutterSpeed_1000", 1024000000},
    {"KVCamera_ShutterSpeed_30M", 64000150},
    {"KVCamera_ShutterSpeed_60M", 64000180},
    {"KVCamera_ShutterSpeed_BULB", -1},
};
// clang-format on

namespace {

// Rows of the platform's table, counted from 0: block A (122), BULB, the fine speeds (600), the
// second code set (263), the fine speeds negated (600).
constexpr std::size_t kFineStart = 123;
constexpr std::size_t kFineCount = 600;
// Each block starts where the one before it ends: 123 + 600 = 723, 723 + 263 = 986, and 986 + 600
// = 1586 rows in all. A change to one count moves the later blocks with it.
constexpr std::size_t kSecondSetStart = kFineStart + kFineCount;
constexpr std::size_t kSecondSetCount = 263;
constexpr std::size_t kFineNegatedStart = kSecondSetStart + kSecondSetCount;
constexpr std::size_t kPlatformRows = kFineNegatedStart + kFineCount;

// Its value, 1587401, also stands in the fixed row just before it under KVCamera_ShutterSpeed_1P5,
// so the camera-caps table still has a name for that value.
constexpr const char* kDroppedForCameraCaps = "KVCamera_ShutterSpeed_1P6";

// The rows hold bare pointers to their names: string literals for the fixed rows, strings in keys
// for the generated ones. So keys must live as long as rows, and the table must not be copied,
// because the copy's rows would still point into the first table's strings.
struct GeneratedTable {
  std::deque<std::string> keys;  // a deque keeps every key where it is while more are added
  std::vector<CapsNameValue> rows;

  void Add(const char* key, std::int64_t value) { rows.emplace_back(key, value); }
  void AddByRule(const char* prefix, const CapInfo& row) {
    // The pointer is taken only after the string is in the deque. A short string may keep its
    // characters inside the object, so a pointer taken before the move could dangle.
    keys.push_back(prefix + ShutterSpeedKeySuffix(row.text));
    Add(keys.back().c_str(), row.code);
  }
};

// Puts the fixed rows first, then the three generated blocks, then the end row. The platform table
// is a local that dies on return; this is fine because AddByRule builds its own key strings and
// copies the codes.
GeneratedTable BuildFullTable() {
  GeneratedTable t;
  const CCapsShutterSpeed speeds;
  const std::vector<CapInfo>& all = speeds.Rows();
  // 110 + 1200 + 263 + 1 = 1574 rows, enough for the full table without reallocating.
  t.rows.reserve(std::size(kShutterSpeedFixedRows) + 2 * kFineCount + kSecondSetCount + 1);
  for (const ShutterSpeedFixedRow& r : kShutterSpeedFixedRows) t.Add(r.nameKey, r.value);
  // The block positions only mean something for a table of exactly this size. With another row
  // count the generated names are left out, and the table is the 110 fixed rows plus the end row.
  if (all.size() == kPlatformRows) {
    const auto block = [&](const char* prefix, std::size_t start, std::size_t count) {
      for (std::size_t i = start; i < start + count; ++i) t.AddByRule(prefix, all[i]);
    };
    // Takes platform rows 123 to 722, 723 to 985 and 986 to 1585. The different prefixes keep keys
    // apart when the same speed text occurs in more than one block.
    block("KVCamera_HFFShutterSpeed_", kFineStart, kFineCount);
    block("KVCamera_ShutterSpeedX_", kSecondSetStart, kSecondSetCount);
    block("KVCamera_HFFShutterSpeedX_", kFineNegatedStart, kFineCount);
  }
  // The end row: callers receive a bare pointer without a count, so the null name is what tells
  // them to stop. It has to stay last.
  t.Add(nullptr, 0);
  return t;
}

// Built on the first call and kept until the program ends; C++ lets just one thread run the
// initialisation while others wait. Nothing here adds rows afterwards, so pointers into the table
// stay valid.
GeneratedTable& FullTable() {
  static GeneratedTable table = BuildFullTable();
  return table;
}

}  // namespace

// Turns a speed text into the tail of a key: '/' becomes '_', '.' becomes 'P', and the seconds
// mark is dropped, so 1/2.5" gives 1_2P5. Texts that differ only in that mark, such as 15 and 15",
// give the same tail.
std::string ShutterSpeedKeySuffix(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '/')
      out += '_';
    else if (c == '.')
      out += 'P';
    else if (c != '"')
      out += c;
  }
  return out;
}

// Hands out the shared table itself, not a copy: the caller must not free it, and a write through
// the pointer would be seen by later callers.
CapsNameValue* CapNameValue_ShutterSpeed() { return FullTable().rows.data(); }

// A second table, filtered once from the full one in the same order. Only the rows are copied;
// their names still point to the strings of FullTable, which is never rebuilt.
CapsNameValue* CapNameValue_ShutterSpeedCameraCaps() {
  static std::vector<CapsNameValue> rows = [] {
    std::vector<CapsNameValue> out;
    const std::vector<CapsNameValue>& full = FullTable().rows;
    out.reserve(full.size());
    // The null test comes first because a string_view must not be made from a null pointer; it
    // also lets the end row through, so this table is terminated too. The whole key is compared,
    // so KVCamera_ShutterSpeed_1_1P6 stays.
    for (const CapsNameValue& r : full)
      if (r.nameKey == nullptr || std::string_view(r.nameKey) != kDroppedForCameraCaps) out.emplace_back(r.nameKey, r.value);
    return out;
  }();
  return rows.data();
}
