/*
 * Takes desktop-entry text through the steps that turn it into a command line. An entry is parsed
 * from text or a file, its Exec value is split into words, and the words are joined with options
 * and a file into an argument list. Each step answers with an optional that is empty when the
 * input is refused.
 */
#include "port/desktop_entry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "scoped_temp_dir.h"

namespace {

using port::process::ExecArguments;
using port::process::ParseDesktopEntry;
using port::process::SplitExec;
using Words = std::vector<std::string>;

// The escape \s becomes a space, the blanks around = and the carriage return are dropped, and
// neither Name[de] nor the later action group replaces a value of the main group.
TEST(DesktopEntry, ReadsTheMainGroupOnly) {
  const auto entry = ParseDesktopEntry(
      "# comment\n[Desktop Entry]\r\nType = Application\nName=Viewer\\sOne\nName[de]=Betrachter\n"
      "Exec=viewer %f\n[Desktop Action New]\nExec=other\nName=Other\n");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->type, "Application");
  EXPECT_EQ(entry->name, "Viewer One");
  EXPECT_EQ(entry->exec, "viewer %f");
  EXPECT_FALSE(ParseDesktopEntry("Type=Application\nExec=x\n"));
  EXPECT_FALSE(ParseDesktopEntry(std::string(port::process::kLargestDesktopEntry + 1, '#')));
}

TEST(DesktopEntry, ReadsAFileAndRefusesAnUnreadableOne) {
  ScopedTempDir dir("desktop-entry");
  const auto file = dir.path() / "viewer.desktop";
  std::ofstream(file) << "[Desktop Entry]\nType=Application\nExec=\"/opt/my viewer/bin\" %F\n";
  const auto entry = port::process::ReadDesktopEntry(file);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->exec, "\"/opt/my viewer/bin\" %F");
  EXPECT_FALSE(port::process::ReadDesktopEntry(dir.path() / "missing.desktop"));
  EXPECT_FALSE(port::process::ReadDesktopEntry(dir.path()));  // a folder
}

// Inside quotes a backslash is removed before a quote, dollar, backtick or backslash. A quoted ""
// still counts as a word, while a blank Exec has none and is refused, as is an unclosed quote.
TEST(DesktopEntry, SplitsExecByItsQuotingRules) {
  struct Case {
    const char* exec;
    std::optional<Words> words;
  } cases[] = {
      {"viewer %f", Words{"viewer", "%f"}},
      {"  viewer\t--new   %U ", Words{"viewer", "--new", "%U"}},
      {R"("/opt/my viewer/run" --title "a \"b\" \$c \`d\` \\e")",
       Words{"/opt/my viewer/run", "--title", "a \"b\" $c `d` \\e"}},
      {R"(run "" x)", Words{"run", "", "x"}},
      {R"(run "open)", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitExec(c.exec), c.words) << c.exec;
  std::string many;
  // The bound is inclusive, so this builds one word more than the limit.
  for (std::size_t i = 0; i <= port::process::kLargestExecWords; ++i) many += "w ";
  EXPECT_FALSE(SplitExec(many));
}

// Options go directly before the file, which lands at the end when no field code places it. %i and
// %c vanish, %% becomes %, and of %f and %F in one line only the first takes the file. The program
// word itself can't be a field code.
TEST(DesktopEntry, PutsTheFileWhereTheFieldCodeIsWithTheOptionsBeforeIt) {
  const std::string file = "/tmp/a b;'\"/shot 1.jpg";
  const Words options{"-tethered", "raw"};
  struct Case {
    Words words;
    Words options;
    std::optional<Words> argv;
  } cases[] = {
      {{"viewer", "%f", "--end"}, {}, Words{"viewer", file, "--end"}},
      {{"viewer", "%F"}, options, Words{"viewer", "-tethered", "raw", file}},
      {{"viewer"}, options, Words{"viewer", "-tethered", "raw", file}},
      {{"viewer", "%u"}, {}, Words{"viewer", "file:///tmp/a%20b%3B%27%22/shot%201.jpg"}},
      {{"viewer", "%i", "%c", "--rate=100%%", "%f", "%F"}, {}, Words{"viewer", "--rate=100%", file}},
      {{"%f", "viewer"}, {}, std::nullopt},
      {{}, {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ExecArguments(c.words, c.options, file), c.argv);
}

}  // namespace
