// Version texts of firmware properties and files, and the lens text's fields.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "devinfo/lens_text.h"
#include "devinfo/version_texts.h"

using namespace front::devinfo;

namespace {

// A firmware file of the given header kind: kind, the skipped header, the two words.
struct FirmwareFile {
  FirmwareFile(uint32_t kind, std::size_t skipped, uint32_t a, uint32_t b, bool cutShort = false) {
    path = std::filesystem::temp_directory_path() /
           ("fwfile-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".bin");
    std::vector<uint8_t> bytes;
    auto word = [&](uint32_t w) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(w >> (8 * i)));
    };
    word(kind);
    bytes.resize(bytes.size() + skipped, 0xEE);
    word(a);
    word(b);
    if (cutShort) bytes.resize(bytes.size() - 2);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }
  ~FirmwareFile() { std::filesystem::remove(path); }
  NsSDK::SDKErr Read(char (&out)[FIRMWARE_FILE_VERSION_SIZE]) const {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    uint32_t a = 0, b = 0;
    NsSDK::SDKErr e = ReadFirmwareFileWords(f, &a, &b);
    std::fclose(f);
    return e != 0 ? e : FormatFirmwareFileVersion(a, b, out);
  }
  std::filesystem::path path;
  static inline int counter = 0;
};

}  // namespace

TEST(FirmwareVersionText, PropertyValueAsHexDigits) {
  struct Case {
    long value;
    const char* text;
  };
  for (const Case c : {Case{0x0120, "1.20"}, {0x1005, "10.05"}, {0xFFFF, "FF.FF"}, {0, "0.00"}}) {
    char out[6];
    std::memset(out, 'z', sizeof out);
    FormatPropertyVersion(c.value, out, sizeof out);
    EXPECT_STREQ(out, c.text);
  }
}

TEST(FirmwareFileVersion, HeaderKindsAndWords) {
  struct Case {
    uint32_t kind;
    std::size_t skipped;
    uint32_t a, b;
    const char* text;
  };
  for (const Case c : {Case{1, 64, 0x01, 0x20, "1.20"}, {2, 128, 0x12, 0x34, "12.34"}, {3, 512, 0x09, 0x99, "9.99"},
                       {4, 512, 0xFFFFFFFF, 0xFFFFFFFF, "?.??"}}) {
    FirmwareFile file(c.kind, c.skipped, c.a, c.b);
    char out[FIRMWARE_FILE_VERSION_SIZE];
    ASSERT_EQ(file.Read(out), 0u) << c.kind;
    EXPECT_STREQ(out, c.text);
  }
}

TEST(FirmwareFileVersion, DamagedFilesAreRefused) {
  char out[FIRMWARE_FILE_VERSION_SIZE];
  EXPECT_EQ(FirmwareFile(5, 128, 1, 2).Read(out), 4u);
  EXPECT_EQ(FirmwareFile(2, 128, 1, 2, true).Read(out), 4u);
  EXPECT_EQ(FirmwareFile(3, 100, 1, 2).Read(out), 4u);  // words cut off by a short header
  // Digits above nine would write past the caller's six bytes.
  EXPECT_EQ(FirmwareFile(1, 64, 0xAF, 0xFF).Read(out), 4u);
  EXPECT_EQ(FirmwareFile(1, 64, 0x0F, 0xFF).Read(out), 4u);
}

TEST(LensText, FieldsWithEscapedCommas) {
  const std::string_view text = "XF@@18,Zoom a@@b lens,SN@@1@x";
  char model[20], name[100], serial[20];
  CopyLensField(text, 0, true, model, sizeof model);
  CopyLensField(text, 1, true, name, sizeof name);
  CopyLensField(text, 2, false, serial, sizeof serial);
  EXPECT_STREQ(model, "XF,18");
  EXPECT_STREQ(name, "Zoom a,b lens");
  EXPECT_STREQ(serial, "SN@@1@x");
  CopyLensField("only", 1, true, name, sizeof name);
  EXPECT_STREQ(name, "");
  CopyLensField("a@b@@@c", 0, true, name, sizeof name);
  EXPECT_STREQ(name, "a@b,@c");
}

TEST(LensText, LongFieldsAreCutAndTerminated) {
  const std::string longField(300, 'L');
  char model[20];
  CopyLensField(longField, 0, true, model, sizeof model);
  EXPECT_EQ(std::strlen(model), 19u);
}
