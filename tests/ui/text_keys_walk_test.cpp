// Every key the application's code hands the text table has an English text, so no window shows a
// raw key: the keys are collected from the sources themselves, the literals of every call to the
// table and every literal shaped like one of the table's key families (the key tables the windows
// read by index, the keys the camera layer hands on), then each is looked up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ui/texts.h"

namespace {

namespace fs = std::filesystem;

// The folders whose code reaches the text table: the application and the port layer beneath its
// windows. The table's own sources are what is checked, not what is walked.
const char* const kWalkedFolders[] = {"app", "port", "platform"};
const char* const kTableFolder = "app/ui/resources/src";

// Prefixes only the table's keys use: a literal that begins with one is a key wherever it sits.
const char* const kKeyFamilies[] = {"KVCamera_", "Setting_", "SETUP_", "MENU_", "GUIDELINE_", "SCREEN_CONTROL_",
                                    "STDSTATUS_", "TITLEPAIN_", "EXPOSUREBKT_", "CAMERA_CONTROL_", "Dialog_"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of a call's parentheses, from just after its opening one.
std::string CallArguments(const std::string& source, size_t open) {
  int depth = 1;
  size_t i = open;
  for (; i < source.size() && depth > 0; ++i) {
    if (source[i] == '(') ++depth;
    if (source[i] == ')') --depth;
  }
  return source.substr(open, i - open);
}

struct Found {
  std::string key;
  std::string where;
};

struct Literal {
  std::string text;
  size_t begin, end;  // the opening quote, one past the closing one
};

// The string literals of a source, comments and character literals skipped (an apostrophe in a
// comment or a quote in '"' is no literal).
std::vector<Literal> Literals(const std::string& s) {
  std::vector<Literal> out;
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 2, "//") == 0) {
      i = s.find('\n', i);
      if (i == std::string::npos) break;
    } else if (s.compare(i, 2, "/*") == 0) {
      i = s.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (s[i] == '\'') {
      ++i;
      while (i < s.size() && s[i] != '\'') i += s[i] == '\\' ? 2 : 1;
      ++i;
    } else if (s[i] == '"') {
      const size_t begin = i++;
      std::string text;
      if (begin > 0 && s[begin - 1] == 'R') {  // R"delimiter( ... )delimiter"
        const size_t paren = s.find('(', i);
        const std::string close = ")" + s.substr(i, paren - i) + "\"";
        const size_t stop = s.find(close, paren);
        if (stop == std::string::npos) break;
        text = s.substr(paren + 1, stop - paren - 1);
        i = stop + close.size();
      } else {
        while (i < s.size() && s[i] != '"') {
          if (s[i] == '\\' && i + 1 < s.size()) text += s[i++];
          text += s[i++];
        }
        ++i;
      }
      out.push_back({text, begin, i});
    } else {
      ++i;
    }
  }
  return out;
}

// A literal followed by "+" or ending in "_" is the start of a key built at run time; the tables
// that finish it are checked where they are defined.
bool IsKeyPrefix(const std::string& source, const Literal& l) {
  if (!l.text.empty() && l.text.back() == '_') return true;
  const size_t next = source.find_first_not_of(" \t\n", l.end);
  return next != std::string::npos && source[next] == '+';
}

void CollectKeys(const std::string& source, const std::string& where, std::vector<Found>& out) {
  const std::vector<Literal> literals = Literals(source);
  // The calls to the table: every literal inside their parentheses.
  for (const char* call : {"ui::Text(", "LocalizedText(", "ui::HasText("}) {
    for (size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_')) continue;
      const size_t open = at + std::char_traits<char>::length(call);
      const size_t close = open + CallArguments(source, open).size();
      for (const Literal& l : literals)
        if (l.begin >= open && l.end <= close && !IsKeyPrefix(source, l)) out.push_back({l.text, where});
    }
  }
  // The key tables and the keys handed on: every literal of a key family.
  for (const Literal& l : literals)
    for (const char* family : kKeyFamilies)
      if (l.text.rfind(family, 0) == 0 && !IsKeyPrefix(source, l)) out.push_back({l.text, where});
}

std::vector<Found> WalkSources(const fs::path& top) {
  std::vector<Found> found;
  for (const char* folder : kWalkedFolders)
    for (const auto& entry : fs::recursive_directory_iterator(top / folder)) {
      const fs::path& path = entry.path();
      if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
      const std::string relative = fs::relative(path, top).string();
      if (relative.rfind(kTableFolder, 0) == 0) continue;
      CollectKeys(ReadFile(path), relative, found);
    }
  return found;
}

TEST(TextKeys, EveryKeyTheCodeLooksUpHasAnEnglishText) {
  const std::vector<Found> found = WalkSources(CAPDECK_SOURCE_DIR);
  std::set<std::string> keys;
  for (const Found& f : found) keys.insert(f.key);
  // The walk reaches the call sites and the tables of every window.
  for (const char* known : {"CAPDECK_END", "Setting_Detail_ImageQuality_ImageSize", "ComaraMode_Raw_BR_Warning",
                            "KVCamera_CustomWB_Result_Under", "CAMERA_CONTROL_FOCUS_POS_PRESET"})
    EXPECT_EQ(keys.count(known), 1u) << known << " not reached by the walk";
  std::map<std::string, std::string> missing;
  for (const Found& f : found)
    if (!ui::HasText(f.key.c_str()) || ui::Text(f.key.c_str()).isEmpty()) missing.emplace(f.key, f.where);
  for (const auto& [key, where] : missing) ADD_FAILURE() << "\"" << key << "\" (" << where << ") has no English text";
}

// The table's rows, "{"KEY", text}": the key of each, with the file it is in.
std::vector<Found> TableKeys(const std::string& source, const std::string& where) {
  std::vector<Found> keys;
  for (const Literal& l : Literals(source)) {
    const size_t before = source.find_last_not_of(" \t\n", l.begin - 1);
    if (before != std::string::npos && source[before] == '{') keys.push_back({l.text, where});
  }
  return keys;
}

// The table is one lookup made of its sources: a key given twice keeps its first text and the
// second is never shown, so each key has one row in all of them.
TEST(TextKeys, EveryKeyOfTheTableHasOneRow) {
  const fs::path folder = fs::path(CAPDECK_SOURCE_DIR) / kTableFolder;
  std::map<std::string, std::vector<std::string>> rows;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".h") continue;
    for (const Found& f : TableKeys(ReadFile(entry.path()), entry.path().filename().string()))
      rows[f.key].push_back(f.where);
  }
  ASSERT_EQ(rows.count("CAPDECK_END"), 1u) << "the table's rows were not read";
  ASSERT_EQ(rows.count("KVCamera_AEMode_P"), 1u) << "the value names' rows were not read";
  for (const auto& [key, files] : rows)
    if (files.size() > 1)
      ADD_FAILURE() << "\"" << key << "\" has " << files.size() << " rows (" << files.front() << ", " << files.back()
                    << ")";
}

// A row's key is the literal after its brace, wherever the row breaks its text.
TEST(TextKeys, TheTableRowsAreReadWithTheirKeys) {
  const std::string source = R"src(
    {"ONE", "One"},
    {"TWO",
     "Two, " "broken"},
    // {"IN_A_COMMENT", "no row"},
    {"ONE", "Again"},
  )src";
  std::vector<std::string> keys;
  for (const Found& f : TableKeys(source, "sample")) keys.push_back(f.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"ONE", "TWO", "ONE"}));
}

// The walk itself: keys in calls, in ternaries inside calls, in key tables, and the starts of
// built keys left to the tables that finish them.
TEST(TextKeys, TheWalkFindsKeysInCallsAndTablesAndLeavesPrefixes) {
  const std::string source = R"src(
    label->setText(ui::Text("SETUP_TITLE"));
    button->setText(ui::Text(heif ? "ONE_KEY" : "OTHER_KEY"));
    const char* kRows[] = {"Setting_Detail_A", "not a key"};
    row.title = ui::Text(("SETUP_SHORTCUT_" + name).c_str());
    const char* image = "M_AF";
  )src";
  std::vector<Found> found;
  CollectKeys(source, "sample", found);
  std::multiset<std::string> keys;
  for (const Found& f : found) keys.insert(f.key);
  EXPECT_EQ(keys, (std::multiset<std::string>{"SETUP_TITLE", "SETUP_TITLE", "ONE_KEY", "OTHER_KEY",
                                              "Setting_Detail_A"}));
}

}  // namespace
