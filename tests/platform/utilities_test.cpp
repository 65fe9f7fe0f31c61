#include "platform/utilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utilities, SplitFileNameAndRemoveExtension) {
  const struct {
    std::string name, base, extension, withoutExt;
  } cases[] = {
      {"IMG.001.JPG", "IMG.001", ".JPG", "IMG.001"},
      {"README", "README", "", "README"},
      {"", "", "", ""},
      {".hidden", "", ".hidden", ""},
      {"a.b.c", "a.b", ".c", "a.b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string base = "x", ext = "y";
    SplitFileName(c.name, base, ext);
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(ext, c.extension);
    EXPECT_EQ(GetFileNameWithRemoveExt(c.name), c.withoutExt);
    EXPECT_EQ(GetFileNameWithRemoveExt(c.name.c_str()), c.withoutExt);
  }
}

TEST(Utilities, AppendPathAddsOneSlash) {
  for (std::string base : {"/Users/a/Pictures", "/Users/a/Pictures/"}) {
    std::string a = base, b = base;
    AppendPath(a, std::string("x.jpg"));
    AppendPath(b, "x.jpg");
    EXPECT_EQ(a, "/Users/a/Pictures/x.jpg");
    EXPECT_EQ(b, "/Users/a/Pictures/x.jpg");
  }
}

TEST(Utilities, SplitStringKeepsInnerEmptyPieces) {
  using V = std::vector<std::string>;
  const struct {
    std::string text;
    V pieces;
  } cases[] = {
      {"a,,b,", V{"a", "", "b"}},
      {"", V{}},
      {"abc", V{"abc"}},
      {",a", V{"", "a"}},
      {",", V{""}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitString(c.text, ','), c.pieces) << c.text;
}

TEST(Utilities, ProcessHandlesAndStartingMode) {
  EXPECT_EQ(GetAppInstance(), nullptr);
  EXPECT_EQ(GetMainWindowHandle(), nullptr);
  int x = 0;
  SetMainWindowHandle(&x);
  EXPECT_EQ(GetMainWindowHandle(), &x);
  SetMainWindowHandle(nullptr);
  EXPECT_EQ(charToString(nullptr), "");
  EXPECT_EQ(charToString("abc"), "abc");

  std::uint32_t* mode = StartingModeRetention::GetInstance();
  EXPECT_EQ(mode, StartingModeRetention::GetInstance());
  EXPECT_EQ(*mode, 0u);
  // Put back on every way out, so a repeated run starts from the holder's first value again.
  struct Restore {
    std::uint32_t* mode;
    ~Restore() { *mode = 0; }
  } restore{mode};
  *mode = 1;
  EXPECT_EQ(*StartingModeRetention::GetInstance(), 1u);
}

}  // namespace
