#include "port/bundle.h"
#include "scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(Bundle, ReadsInfoPlistAndFindsExecutableAndResources) {
  const ScopedTempDir dir("capdeck-bundle");
  const fs::path root = dir.path();
  const fs::path contents = root / "Demo.bundle" / "Contents";
  fs::create_directories(contents / "MacOS");
  fs::create_directories(contents / "Resources");
  std::ofstream(contents / "Info.plist")
      << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
         "<key>CFBundleExecutable</key><string>Demo</string>"
         "<key>CFBundleShortVersionString</key><string>2.5</string></dict></plist>";
  std::ofstream(contents / "Resources" / "data.txt") << "x";

  auto b = port::Bundle::Create(root / "Demo.bundle");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->InfoString("CFBundleShortVersionString").value_or(""), "2.5");
  EXPECT_FALSE(b->InfoString("Missing").has_value());
  EXPECT_EQ(b->ExecutablePath(), contents / "MacOS" / "Demo");
  EXPECT_TRUE(b->ResourcePath("data.txt").has_value());
  // A name is never a path out of the resources.
  EXPECT_FALSE(b->ResourcePath("../Info.plist").has_value());
  // The bundle exists although its executable does not load.
  EXPECT_FALSE(b->LoadExecutable());
  EXPECT_FALSE(b->LoadError().empty());
  EXPECT_EQ(b->FunctionNamed("anything"), nullptr);
}

TEST(Bundle, MissingPathGivesNoBundle) { EXPECT_EQ(port::Bundle::Create("/nonexistent/X.bundle"), nullptr); }

TEST(Bundle, MainBundleFollowsTheEnvironmentOverride) {
  ::setenv("CAPDECK_MAIN_BUNDLE", "/tmp/Some.app", 1);
  EXPECT_EQ(port::MainBundlePath(), fs::path("/tmp/Some.app"));
  ::unsetenv("CAPDECK_MAIN_BUNDLE");
  EXPECT_FALSE(port::MainBundlePath().empty());
}

TEST(Bundle, GarbagePlistIsNoValue) {
  const ScopedTempDir dir("capdeck-bundle");
  std::ofstream(dir.path() / "bad.plist") << "\x01\x02 not a plist";
  EXPECT_FALSE(port::PlistString(dir.path() / "bad.plist", "CFBundleExecutable").has_value());
}

}  // namespace
