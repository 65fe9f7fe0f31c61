#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace {

constexpr const char* kConditionFile =
    "[CAMERA]\r\n"
    "MODEL=Drisk\r\n"
    "VERSION=1.10\r\n"
    "\r\n"
    "[CONDITION]\r\n"
    "FocusAreaSize=3\r\n"
    "Name=a=b\r\n"
    "Aperture=280\r\n"
    "[CAMERA]\r\n"
    "Later=1\r\n";

class Profile : public ::testing::Test {
 protected:
  std::string Read(const char* section, const char* key, unsigned long size = 260) {
    char out[260];
    std::memset(out, '#', sizeof out);
    const unsigned long n = GetPrivateProfileString(section, key, "Error", out, size, path_.c_str());
    lastLength_ = n;
    return std::string(out, n);
  }
  TempDir dir_;
  std::string path_ = dir_.file("condition.ini");
  unsigned long lastLength_ = 0;
};

TEST_F(Profile, ReadsByThisReadersRules) {
  WriteAll(path_, kConditionFile);
  const struct {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"CAMERA", "MODEL", "Drisk"},
      {"CAMERA", "VERSION", "1.10"},          // carriage returns dropped
      {"CONDITION", "Name", "b"},             // after the last =
      {"CONDITION", "FocusArea", "3"},        // keys match by prefix
      {"CONDITION", "Aperture", "280"},
      {"CONDITION", "MODEL", "Error"},        // another section's key
      {"CAMERA", "Later", "Error"},           // only the first section of a name is searched
      {"LENS", "MODEL", "Error"},             // absent section
      {"CAMERA", "", "Error"},                // empty key never matches
      {"CAMERA", nullptr, "Error"},
      {"camera", "MODEL", "Error"},           // headers are case-sensitive
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + (c.key ? c.key : "(null)"));
    EXPECT_EQ(Read(c.section, c.key), c.expected);
    EXPECT_EQ(lastLength_, c.expected.size());
  }
}

TEST_F(Profile, LongValuesAndDefaultsAreCutToTheBuffer) {
  WriteAll(path_, "[S]\nK=abcdefghij\n");
  EXPECT_EQ(Read("S", "K", 5), "abcd");
  EXPECT_EQ(Read("S", "X", 3), "Er");
}

TEST_F(Profile, AMissingFileLeavesTheBufferUntouched) {
  char out[8] = "keep";
  EXPECT_EQ(GetPrivateProfileString("S", "K", "Error", out, sizeof out, dir_.file("none.ini").c_str()), 0u);
  EXPECT_STREQ(out, "keep");
}

TEST_F(Profile, WritesByThisWritersRules) {
  const struct {
    const char* name;
    const char* before;  // null: no file yet
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  } cases[] = {
      {"new file", nullptr, "S", "K", "V", "[S]\nK=V\n"},
      {"second section", "[S]\nK=V\n", "T", "L", "W", "[S]\nK=V\n\n[T]\nL=W\n"},
      {"new key before the empty line", "[CAMERA]\nMODEL=A\n\n[CONDITION]\nAEMode=1\n", "CAMERA", "VERSION", "2",
       "[CAMERA]\nMODEL=A\nVERSION=2\n\n[CONDITION]\nAEMode=1\n"},
      {"existing key replaced in place", "[S]\nA=1\nB=2\nC=3\n", "S", "B", "9", "[S]\nA=1\nB=9\nC=3\n"},
      {"last line without a line feed", "[S]\nA=1\n\n[T]\nX=1", "S", "B", "2", "[S]\nA=1\nB=2\n\n[T]\nX=1\n"},
      {"new key at the end of the last section", "[S]\nA=1", "S", "B", "2", "[S]\nA=1\nB=2\n"},
      {"a header does not end a section when writing", "[S]\nA=1\n[T]\nX=1\n", "S", "B", "2",
       "[S]\nA=1\n[T]\nX=1\nB=2\n"},
      {"carriage returns become line feeds", "[S]\r\nA=1\r\n", "S", "A", "5", "[S]\nA=5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path_);
    if (c.before) WriteAll(path_, c.before);
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, path_.c_str()), 1);
    EXPECT_EQ(ReadAll(path_), c.after);
  }
  // No temporary copy stays behind.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path())) files += e.path() != path_;
  EXPECT_EQ(files, 0);
}

TEST_F(Profile, AWrittenValueReadsBack) {
  ASSERT_EQ(WritePrivateProfileString("CONDITION", "ShutterSpeed", "122", path_.c_str()), 1);
  ASSERT_EQ(WritePrivateProfileString("CAMERA", "MODEL", "Pelun", path_.c_str()), 1);
  EXPECT_EQ(Read("CONDITION", "ShutterSpeed"), "122");
  EXPECT_EQ(Read("CAMERA", "MODEL"), "Pelun");
}

TEST_F(Profile, AWriteThatCannotStartLeavesTheFileAsItWas) {
  const std::string missingFolder = dir_.file("no/such/folder/p.ini");
  EXPECT_EQ(WritePrivateProfileString("S", "K", "V", missingFolder.c_str()), 0);
  EXPECT_EQ(WritePrivateProfileString("S", nullptr, "V", path_.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST(ProfileReadLine, DropsCarriageReturnsAndCutsLongLines) {
  TempDir dir;
  const std::string path = dir.file("lines");
  WriteAll(path, "a\rb\r\n" + std::string(600, 'x') + "\nlast");
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[kProfileLineSize];
  ASSERT_TRUE(read_line(f, line));
  EXPECT_STREQ(line, "ab");
  ASSERT_TRUE(read_line(f, line));
  EXPECT_EQ(std::strlen(line), 511u);
  ASSERT_TRUE(read_line(f, line));
  EXPECT_STREQ(line, "last");
  EXPECT_FALSE(read_line(f, line));
  std::fclose(f);
}

}  // namespace
