// The settings table: every API code serves one function of one setting, and every function the
// table names is in the bundle's export list.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "common/setting_table.h"

namespace {
using namespace front::settings;

std::set<std::string> ExportedNames() {
  std::ifstream in(ZAMOAPI_EXPORTS_FILE);
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') names.insert(line);
  return names;
}

TEST(SettingTable, CodesAreUniqueAndFindTheirRow) {
  std::set<int> seen;
  for (const SettingRow& row : kSettings)
    for (int code : {row.cap, row.set, row.get}) {
      if (code == kNone) continue;
      EXPECT_TRUE(seen.insert(code).second) << row.name << " 0x" << std::hex << code;
      EXPECT_EQ(FindSetting(code), &row) << row.name;
      EXPECT_TRUE((code >= 0x1300 && code < 0x1400) || (code >= 0x1100 && code < 0x1104) || code == 0x1033)
          << row.name;
    }
  EXPECT_EQ(FindSetting(kNone), nullptr);
  EXPECT_EQ(FindSetting(0x1401), nullptr);
  EXPECT_EQ(seen.size(), 69u);
}

TEST(SettingTable, EveryFunctionIsExported) {
  const std::set<std::string> exported = ExportedNames();
  ASSERT_FALSE(exported.empty());
  for (const SettingRow& row : kSettings) {
    const std::pair<int, const char*> functions[] = {{row.cap, "ZSDK_Cap"}, {row.set, "ZSDK_Set"}, {row.get, "ZSDK_Get"}};
    for (auto [code, prefix] : functions) {
      const std::string name = std::string(prefix) + row.name;
      EXPECT_EQ(exported.count(name), code == kNone ? 0u : 1u) << name;
    }
  }
}

TEST(SettingTable, PropertiesAndTypesOfTheConvertingSettings) {
  struct Case {
    int code;
    uint16_t property;
    QLN_PTP_DATA_TYPE type;
  };
  const Case cases[] = {
      {0x1305, 0x500D, QLN_PTP_DATA_TYPE_UINT32}, {0x1308, 0x5010, QLN_PTP_DATA_TYPE_INT16},
      {0x1344, 0xD243, QLN_PTP_DATA_TYPE_INT16},  {0x1312, 0x500F, QLN_PTP_DATA_TYPE_INT32},
      {0x1341, 0xD241, QLN_PTP_DATA_TYPE_STRING}, {0x1322, 0xD170, QLN_PTP_DATA_TYPE_UINT16},
      {0x1377, 0xD201, QLN_PTP_DATA_TYPE_UINT16}, {0x1033, 0xD038, QLN_PTP_DATA_TYPE_UINT32},
  };
  for (const Case& c : cases) {
    const SettingRow* row = FindSetting(c.code);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->property, c.property) << row->name;
    EXPECT_EQ(row->type, c.type) << row->name;
  }
}

}  // namespace
