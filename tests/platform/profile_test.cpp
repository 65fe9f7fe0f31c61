#include "platform/profile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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

// Nothing but the profile itself in the folder: no temporary copy stays behind.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

TEST_F(Profile, LineBreaksInASectionKeyOrValueAreRefused) {
  const std::string before = "[CAMERA]\nMODEL=A\n\n[CONDITION]\nAEMode=1\n";
  const struct {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"line feed in a value", "CAMERA", "MODEL", "X\n\n[CONDITION]\nAperture=1"},
      {"carriage return in a value", "CAMERA", "MODEL", "X\r[CONDITION]\rAperture=1"},
      {"line feed in a key", "CONDITION", "Aperture=1\nAEMode", "2"},
      {"carriage return in a key", "CONDITION", "Aperture=1\rX", "2"},
      {"line feed in a section", "CAMERA]\nAperture=1\n[CONDITION", "MODEL", "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(path_, before);
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, path_.c_str()), 0);
    EXPECT_EQ(ReadAll(path_), before);
    EXPECT_EQ(Read("CONDITION", "Aperture"), "Error") << "a value created a key";
    std::filesystem::remove(path_);
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, path_.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(path_));
  }
  EXPECT_TRUE(FilesIn(dir_.path()).empty());
}

TEST_F(Profile, ZeroBytesInALineSurviveARewrite) {
  using namespace std::string_literals;
  const std::string before = "[CAMERA]\nMODEL=Ze\0nta\nVER\0SION=1\n"s;
  WriteAll(path_, before);
  ASSERT_EQ(WritePrivateProfileString("CAMERA", "AFMode", "2", path_.c_str()), 1);
  EXPECT_EQ(ReadAll(path_), before + "AFMode=2\n");
  EXPECT_EQ(Read("CAMERA", "MODEL"), "Ze") << "the value ends at the zero byte, and so does its length";
  EXPECT_EQ(Read("CAMERA", "VER"), "1");
}

// Writes past a few bytes fail as on a full disk (the size limit of this process, restored after).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, savedSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedSignal_;
};

TEST_F(Profile, AFailedWriteLeavesNoFileOrTheOldOne) {
  {
    FileSizeLimit full(4);
    EXPECT_EQ(WritePrivateProfileString("CAMERA", "MODEL", "Pelun", path_.c_str()), 0);
  }
  EXPECT_TRUE(FilesIn(dir_.path()).empty()) << "a first write that failed left a file";
  char out[8] = "keep";
  EXPECT_EQ(GetPrivateProfileString("CAMERA", "MODEL", "Error", out, sizeof out, path_.c_str()), 0u);
  EXPECT_STREQ(out, "keep");

  const std::string before = "[CAMERA]\nMODEL=Pelun\nVERSION=1.10\n";
  WriteAll(path_, before);
  {
    FileSizeLimit full(8);
    EXPECT_EQ(WritePrivateProfileString("CAMERA", "VERSION", "2.00", path_.c_str()), 0);
  }
  EXPECT_EQ(ReadAll(path_), before);
  EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"condition.ini"});
}

TEST_F(Profile, APathThatIsNoFileReadsLikeAMissingFile) {
  const std::string pipe = dir_.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {dir_.path().string(), pipe}) {
    SCOPED_TRACE(path);
    char out[8] = "keep";
    EXPECT_EQ(GetPrivateProfileString("S", "K", "Error", out, sizeof out, path.c_str()), 0u);
    EXPECT_STREQ(out, "keep");
    EXPECT_EQ(WritePrivateProfileString("S", "K", "V", path.c_str()), 0);
  }
  EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"pipe"});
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
