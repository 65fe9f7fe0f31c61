#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "port/loginitems.h"
#include "port/paths.h"

namespace {

TEST(DesktopEntry, ResolvesThePathKeyThenTheFirstExecWord) {
  const struct {
    const char* text;
    std::optional<std::string> resolved;
  } cases[] = {
      {"[Desktop Entry]\nExec=/usr/bin/tool --x\n", "/usr/bin/tool"},
      {"[Desktop Entry]\r\nExec=\"/opt/My App/run\" %U\r\n", "/opt/My App/run"},
      {"[Desktop Entry]\nExec=\"/a/\\\\$b\" x\n", "/a/$b"},
      {"[Desktop Entry]\nExec=/x\nX-Capdeck-Path=/Applications/A B.app\n", "/Applications/A B.app"},
      {"[Desktop Entry]\nName=Nothing to run\n", std::nullopt},
      {"[Desktop Entry]\nExec=\"/unterminated\n", std::nullopt},
      {"[Other Group]\nExec=/usr/bin/tool\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(port::ResolveDesktopEntry(c.text), c.resolved) << c.text;
}

TEST(DesktopEntry, WrittenEntriesResolveToTheirPath) {
  for (const std::string path : {"/Applications/KORVANE Savrin/SavrinMng.app", "/a \"quoted\" $HOME `x` \\y",
                                 "/plain"}) {
    const std::string text = port::DesktopEntryFor(path);
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_EQ(port::ResolveDesktopEntry(text), path);
    // The Exec line alone gives the same path.
    std::string withoutKey;
    for (std::size_t start = 0, nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
      const std::string line = text.substr(start, nl - start);
      if (line.rfind("X-Capdeck-Path=", 0) != 0) withoutKey += line + "\n";
    }
    EXPECT_EQ(port::ResolveDesktopEntry(withoutKey), path);
  }
}

TEST(Paths, FollowHomeAndTheXdgVariables) {
  ::setenv("HOME", "/home/tester", 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(port::HomeDir(), "/home/tester");
  EXPECT_EQ(port::ConfigHome(), "/home/tester/.config");
  EXPECT_EQ(port::DataHome(), "/home/tester/.local/share");
  EXPECT_EQ(port::LoginItemList::User().Folder(), "/home/tester/.config/autostart");
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(port::ConfigHome(), "/cfg");
  EXPECT_EQ(port::UserDir("XDG_PICTURES_DIR", "Pictures"), "/home/tester/Pictures");
}

}  // namespace
