// The module's row table against the rules of an API info table: unique codes and names, names
// the front can hold, signatures of the grammar, exact counts for every form but those still short
// of rows, and no more rows of a form, kind or argument count than the full table has.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "module_rows.h"

namespace {

using module_rows::Row;
const std::vector<Row>& kRows = module_rows::All();

// The full table of this family: rows per form. No other form may appear.
const std::map<std::string, int> kFullTableForms = {
    {"Gp", 225},      {"Sl", 211},     {"Cpp", 202},      {"Sll", 17},      {"Gppp", 10},  {"Glp", 10},
    {"Slll", 9},      {"Sl*", 9},      {"Gp*", 9},        {"Gl*", 9},       {"G*", 8},     {"Cpppp", 8},
    {"Gpp", 7},       {"Gs", 5},       {"A", 5},          {"Ss", 4},        {"Cpppppp", 4}, {"Clpp", 4},
    {"Sls", 3},       {"Sllll", 3},    {"S*l", 3},        {"S*", 3},        {"Gps", 3},    {"Gpppp", 3},
    {"Gls", 3},       {"Sl**", 2},     {"Glpp", 2},       {"Gll*", 2},      {"Gl**", 2},   {"Clpppp", 2},
    {"Cl**", 2},      {"Al", 2},       {"Sss", 1},        {"Slsl", 1},      {"Sllllll", 1}, {"Slllll", 1},
    {"Sll*", 1},      {"Gsss", 1},     {"Gss", 1},        {"Gpppppppp", 1}, {"Gpppppp", 1}, {"Gppl*", 1},
    {"Glsp", 1},      {"Glpppp", 1},   {"Glp*", 1},       {"Glllp*", 1},    {"G*p*", 1},   {"G***", 1},
    {"Cp*", 1},       {"A*l", 1},
};
constexpr int kFullTableRows = 809;
constexpr int kFullExports = 991;  // table rows and the functions without one
constexpr std::size_t kLongestName = 43;

// Forms that still lack rows (their classes are not built yet): each may have fewer rows than the
// full table. Every other form has exactly its rows. A form leaves this list with its last row.
const std::set<std::string> kFormsStillShort = {"A*l", "Cpp", "G*", "Gp", "Gp*", "Gs", "S*l", "Sl"};

// Rows of the full table by kind letter and by number of arguments.
const std::map<char, int> kFullTableKinds = {{'C', 223}, {'S', 269}, {'G', 309}, {'A', 8}};
const std::map<std::size_t, int> kFullTableArgumentCounts = {{0, 5}, {1, 458}, {2, 279}, {3, 40},
                                                             {4, 15}, {5, 5},   {6, 6},   {8, 1}};

// The actions of the full table, each with its form.
const std::map<std::string, std::string> kActions = {
    {"SDK_StartLiveView", "A"}, {"SDK_StopLiveView", "A"},       {"SDK_StartLiveViewLocal", "A"},
    {"SDK_ResetFrameNumber", "A"}, {"SDK_CleanSensor", "A"},      {"SDK_ResetSetting", "Al"},
    {"SDK_FormatMemoryCard", "Al"}, {"SDK_FirmwareVersionUp", "A*l"},
};

std::vector<Row> Listed() {
  std::vector<Row> rows;
  for (const Row& row : kRows)
    if (row.listed) rows.push_back(row);
  return rows;
}

TEST(ModuleTable, FullTableFormsAddUpToItsRows) {
  int total = 0;
  for (const auto& [form, count] : kFullTableForms) total += count;
  EXPECT_EQ(total, kFullTableRows);
}

TEST(ModuleTable, CodesAndNamesOccurOnce) {
  std::set<long> codes;
  std::set<std::string> names;
  for (const Row& row : kRows) EXPECT_TRUE(names.insert(row.name).second) << "name twice: " << row.name;
  for (const Row& row : Listed()) EXPECT_TRUE(codes.insert(row.code).second) << "code twice: " << std::hex << row.code;
}

TEST(ModuleTable, NamesAndSignaturesFollowTheGrammar) {
  for (const Row& row : Listed()) {
    EXPECT_EQ(row.name.rfind("SDK_", 0), 0u) << row.name;
    EXPECT_LE(row.name.size(), kLongestName) << row.name;
    ASSERT_FALSE(row.signature.empty()) << row.name;
    EXPECT_NE(std::string("CSGA").find(row.signature[0]), std::string::npos) << row.name;
    EXPECT_EQ(row.signature.find_first_not_of("lps*", 1), std::string::npos) << row.name;
    EXPECT_LE(row.signature.size() - 1, 8u) << row.name;
    // The kind letter matches the operation the name announces.
    const char kind = row.signature[0];
    if (row.name.rfind("SDK_Cap", 0) == 0) {
      EXPECT_EQ(kind, 'C') << row.name;
    } else if (row.name.rfind("SDK_Set", 0) == 0) {
      EXPECT_EQ(kind, 'S') << row.name;
    } else if (row.name.rfind("SDK_Get", 0) == 0) {
      EXPECT_EQ(kind, 'G') << row.name;
    }
  }
}

TEST(ModuleTable, NoFormHasMoreRowsThanTheFullTable) {
  std::map<std::string, int> forms;
  for (const Row& row : Listed()) ++forms[row.signature];
  int total = 0;
  for (const auto& [form, count] : forms) {
    const auto full = kFullTableForms.find(form);
    ASSERT_NE(full, kFullTableForms.end()) << "form not in the full table: " << form;
    EXPECT_LE(count, full->second) << form;
    total += count;
  }
  EXPECT_LE(total, kFullTableRows);
  RecordProperty("rows", total);
  EXPECT_LE(static_cast<int>(kRows.size()), kFullExports);
  EXPECT_LE(static_cast<int>(kRows.size()) - total, kFullExports - kFullTableRows) << "functions without a row";
}

TEST(ModuleTable, FormsNotStillShortHaveExactlyTheirRows) {
  std::map<std::string, int> forms;
  for (const Row& row : Listed()) ++forms[row.signature];
  for (const std::string& form : kFormsStillShort) EXPECT_TRUE(kFullTableForms.count(form)) << form;
  for (const auto& [form, full] : kFullTableForms) {
    if (kFormsStillShort.count(form)) continue;
    EXPECT_EQ(forms[form], full) << form;
  }
}

TEST(ModuleTable, KindsAndArgumentCountsStayWithinTheFullTable) {
  std::map<char, int> kinds;
  std::map<std::size_t, int> arguments;
  for (const Row& row : Listed()) {
    ++kinds[row.signature[0]];
    ++arguments[row.signature.size() - 1];
  }
  for (const auto& [kind, count] : kinds) {
    ASSERT_TRUE(kFullTableKinds.count(kind)) << kind;
    EXPECT_LE(count, kFullTableKinds.at(kind)) << kind;
  }
  for (const auto& [n, count] : arguments) {
    ASSERT_TRUE(kFullTableArgumentCounts.count(n)) << n << " arguments";
    EXPECT_LE(count, kFullTableArgumentCounts.at(n)) << n << " arguments";
  }
}

TEST(ModuleTable, ActionsAreTheNamedOnesWithTheirForms) {
  for (const Row& row : Listed()) {
    const auto action = kActions.find(row.name);
    if (row.signature[0] == 'A') {
      ASSERT_NE(action, kActions.end()) << "not an action of the table: " << row.name;
      EXPECT_EQ(row.signature, action->second) << row.name;
    } else {
      EXPECT_EQ(action, kActions.end()) << row.name << " must be an action";
    }
  }
}

}  // namespace
