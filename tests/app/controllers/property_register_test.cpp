// Members kept in "AppSettings.plist" under a temporary folder: the older-folder fallback, values
// kept only for the run, conversions on restore and values of another kind left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "controllers/property_register.h"
#include "scoped_temp_dir.h"

namespace fs = std::filesystem;
using port::plist::Dictionary;

namespace {

struct Members {
  std::int32_t count = 0;
  std::uint8_t enabled = 0;
  char path[8] = {};
  std::string name;
  std::int64_t big = 0;
  std::uint8_t raw[4] = {};
  std::int32_t runOnly = 0;

  void Register(PropertyRegister& r, int key) {
    r.Init(key);
    r.AddProperty(kPropInt32, "count", &count, 4);
    r.AddProperty(kPropBool, "enabled", &enabled, 1);
    r.AddProperty(kPropCharText, "path", path, sizeof path);
    r.AddProperty(kPropStdString, "name", &name, sizeof name);
    r.AddProperty(kPropInt64, "big", &big, 8);
    r.AddProperty(kPropRawBytes, "raw", raw, sizeof raw);
    r.AddProperty(kPropInt32, "runOnly", &runOnly, 4, PropertyRegister::kLifetimeRun);
  }
};

class PropertyRegisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.made());
    fs::create_directories(root / "settings");
    fs::create_directories(root / "older");
    PropertyRegister::SetFolderSource([this](std::string& settings, std::string& older) {
      settings = (root / "settings").string();
      older = (root / "older").string();
      return true;
    });
    PropertyRegister::RunningDictionary().clear();
  }
  void TearDown() override {
    PropertyRegister::SetFolderSource(nullptr);
  }
  fs::path settingsFile() const { return root / "settings" / PropertyRegister::kFileName; }
  fs::path olderFile() const { return root / "older" / PropertyRegister::kFileName; }
  ScopedTempDir tmp{"capdeck-register"};
  const fs::path root = tmp.path();
};

TEST_F(PropertyRegisterTest, SavedMembersComeBackInANewObject) {
  Members a;
  a.count = -7;
  a.enabled = 1;
  std::strcpy(a.path, "/tmp/x");
  a.name = "guide";
  a.big = INT64_MIN;
  std::memcpy(a.raw, "\x01\x02\x03\x04", 4);
  a.runOnly = 42;
  PropertyRegister r;
  a.Register(r, 276);
  r.Save();

  Members b;
  PropertyRegister r2;
  b.Register(r2, 276);
  r2.Restore();
  EXPECT_EQ(b.count, -7);
  EXPECT_EQ(b.enabled, 1);
  EXPECT_STREQ(b.path, "/tmp/x");
  EXPECT_EQ(b.name, "guide");
  EXPECT_EQ(b.big, INT64_MIN);
  EXPECT_EQ(std::memcmp(b.raw, "\x01\x02\x03\x04", 4), 0);
  EXPECT_EQ(b.runOnly, 42) << "kept in memory for the run";

  // On disk: the key's dictionary without the run-only value; a new run starts without it.
  const auto file = port::plist::ReadDictionary(settingsFile());
  ASSERT_TRUE(file);
  const auto entry = port::plist::GetDictionary(*file, "276");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->count("runOnly"), 0u);
  EXPECT_EQ(port::plist::GetBool(*entry, "enabled"), true);
  PropertyRegister::RunningDictionary().clear();
  Members c;
  PropertyRegister r3;
  c.Register(r3, 276);
  r3.Restore();
  EXPECT_EQ(c.runOnly, 0);
  EXPECT_EQ(c.count, -7);

  if (std::system("command -v plistutil >/dev/null 2>&1") == 0) {
    const std::string cmd = "plistutil -i '" + settingsFile().string() + "' -f xml | grep -q '<key>276</key>'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "an independent reader sees the key";
  }
}

TEST_F(PropertyRegisterTest, TheOlderFolderIsReadUntilTheFirstSaveMovesEverything) {
  ASSERT_TRUE(port::plist::WriteDictionary(
      olderFile(), {{"261", port::plist::DictionaryValue({{"count", std::int64_t{9}}})},
                    {"99999", port::plist::DictionaryValue({{"count", std::int64_t{3}}})}}));
  Members m;
  PropertyRegister r;
  m.Register(r, 261);
  r.Restore();
  EXPECT_EQ(m.count, 9);
  EXPECT_FALSE(fs::exists(settingsFile())) << "restoring never writes";

  m.count = 10;
  m.Register(r, 261);
  r.Save();
  const auto moved = port::plist::ReadDictionary(settingsFile());
  ASSERT_TRUE(moved);
  EXPECT_EQ(port::plist::GetInteger(*port::plist::GetDictionary(*moved, "99999"), "count"), 3);
  EXPECT_EQ(port::plist::GetInteger(*port::plist::GetDictionary(*moved, "261"), "count"), 10);
  EXPECT_EQ(port::plist::GetInteger(*port::plist::GetDictionary(*port::plist::ReadDictionary(olderFile()), "261"), "count"), 9);
}

TEST_F(PropertyRegisterTest, StoredValuesOfAnotherKindOrSizeLeaveTheMemberAlone) {
  ASSERT_TRUE(port::plist::WriteDictionary(
      settingsFile(), {{"5", port::plist::DictionaryValue({{"enabled", std::int64_t{5}},
                                                           {"count", std::string("seven")},
                                                           {"path", std::string("a text far longer than eight")},
                                                           {"raw", port::plist::Data{1, 2}},
                                                           {"big", true}})}}));
  Members m;
  m.count = 1;
  m.big = 2;
  std::memcpy(m.raw, "\x09\x09\x09\x09", 4);
  PropertyRegister r;
  m.Register(r, 5);
  r.Restore();
  EXPECT_EQ(m.enabled, 1) << "a stored 5 is true";
  EXPECT_EQ(m.count, 1);
  EXPECT_STREQ(m.path, "a text ") << "cut to the array, terminated";
  EXPECT_EQ(m.raw[0], 9) << "data of another length is not copied";
  EXPECT_EQ(m.big, 2);
}

TEST_F(PropertyRegisterTest, AnUnreadableFileIsNeitherUsedNorOverwritten) {
  std::ofstream(settingsFile()) << "not a property list";
  Members m;
  m.count = 4;
  m.runOnly = 8;
  PropertyRegister r;
  m.Register(r, 7);
  r.Save();
  std::ifstream in(settingsFile());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "not a property list");
  Members back;
  back.Register(r, 7);
  r.Restore();
  EXPECT_EQ(back.runOnly, 8) << "the run's values still apply";
  EXPECT_EQ(back.count, 0);
}

TEST_F(PropertyRegisterTest, NothingHappensWithoutAnAttributeOrACameraObject) {
  PropertyRegister r;
  r.Init(1);
  r.Save();
  EXPECT_FALSE(fs::exists(settingsFile()));
  PropertyRegister::SetFolderSource([](std::string&, std::string&) { return false; });
  Members m;
  m.Register(r, 1);
  r.Save();
  EXPECT_FALSE(fs::exists(settingsFile()));
}

}  // namespace
