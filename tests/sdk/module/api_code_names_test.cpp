// Every function of the row file under the API code its interface description gives it, and the
// module's lookup answers each listed code with that name: a swapped pair of codes fails here.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "api_code_names.h"
#include "loaded_module.h"

namespace {

struct RowOf {
  bool listed;
  long code;
};
#define ROW true
#define NOROW false
#define MODULE_ROW_ENTRY(row, code, name) {#name, RowOf{row, code}},
#define CAP(row, code, name, ...) MODULE_ROW_ENTRY(row, code, name)
#define RANGE_CAP(row, code, name, ...) MODULE_ROW_ENTRY(row, code, name)
#define SET(row, code, name, ...) MODULE_ROW_ENTRY(row, code, name)
#define PLAIN_SET(row, code, name, ...) MODULE_ROW_ENTRY(row, code, name)
#define GET(row, code, name, ...) MODULE_ROW_ENTRY(row, code, name)
#define CONV_SET(row, code, name, ...) MODULE_ROW_ENTRY(row, code, name)
#define CONV_GET(row, code, name, ...) MODULE_ROW_ENTRY(row, code, name)
#define FUNC(row, code, name, ...) MODULE_ROW_ENTRY(row, code, name)
const std::map<std::string, RowOf> kRowsByName = {
#include MODULE_ROWS_FILE
};

TEST(ApiCodeNames, EachFunctionHasItsOwnCode) {
  for (const ApiCodeName& expected : kApiCodeNames) {
    const auto row = kRowsByName.find(std::string(expected.name));
    ASSERT_NE(row, kRowsByName.end()) << expected.name;
    EXPECT_EQ(row->second.code, expected.code) << expected.name;
  }
}

TEST(ApiCodeNames, TheLookupAnswersEachListedCodeWithItsName) {
  LoadedModule module("KV0022API");
  ASSERT_TRUE(module.loaded()) << dlerror();
  using LookupFn = long (*)(long, char*, long*, char*);
  const auto lookup = module.function<LookupFn>("ZSDK_APICode2APIInfo");
  ASSERT_NE(lookup, nullptr);
  for (const ApiCodeName& expected : kApiCodeNames) {
    if (!kRowsByName.at(std::string(expected.name)).listed) continue;
    char name[256] = {};
    char signature[256] = {};
    long count = 0;
    ASSERT_EQ(lookup(expected.code, name, &count, signature), 0) << expected.name;
    EXPECT_EQ(std::string(name), expected.name) << std::hex << expected.code;
  }
}

}  // namespace
