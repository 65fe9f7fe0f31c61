// The service's tables: the polling waits, the "isoSpeed" values and which files are the host's images.
#include <gtest/gtest.h>

#include <memory>

#include "tether/host_replies.h"
#include "tether/tether_image_files.h"
#include "tether/tether_wait_times.h"

namespace {

TEST(TetherWaits, ReadImageRowsColumnsOverridesAndPassTime) {
  struct Row {
    const char* framework;
    bool onRequest;
    int size;
    long wait;
  };
  const Row rows[] = {
      {"1.00", false, 0, 50}, {"1.00", true, 3, 50},  {"IP", false, 0, 100}, {"IP", false, 3, 70},
      {"ET", false, 2, 100},  {"IPv4", true, 0, 300}, {"ET", true, 1, 50},   {"", true, 0, 50},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ReadImageWait(ReadImageWaitRow(row.framework, row.onRequest), row.size), row.wait)
        << row.framework << " " << row.onRequest << " " << row.size;
  EXPECT_EQ(ReadImageOverrideIndex(false, 3), 1);
  EXPECT_EQ(ReadImageOverrideIndex(true, 1), 2);
  EXPECT_EQ(ReadImageOverrideIndex(true, 2), 3);
  EXPECT_EQ(ReadImageOverrideIndex(true, 3), 4);
  // Over USB with live view off a 20 ms pass leaves 30 ms; the network without live view waits in full.
  EXPECT_EQ(NextReadImageWait(50, 20, false, false), 30);
  EXPECT_EQ(NextReadImageWait(100, 20, false, true), 100);
  EXPECT_EQ(NextReadImageWait(50, 80, true, true), 0);
}

TEST(TetherWaits, ConditionRhythm) {
  EXPECT_EQ(ConditionWait("1.00", false), 250);
  EXPECT_EQ(ConditionWait("IP", false), 500);
  EXPECT_EQ(ConditionWait("ET", true), 250);
  EXPECT_EQ(ConditionWait(nullptr, false), 250);
}

TEST(TetherCameraSettings, IsoSpeedTextsAndNumbers) {
  struct Row {
    std::int64_t value;
    bool drisk;
    const char* text;  // null: a number
  };
  const Row rows[] = {{-10, false, "AUTO"}, {-4, false, "AUTO4"}, {-3, false, "AUTO3"}, {-2, false, "AUTO2"},
                      {-1, false, "AUTO1"}, {-1, true, "AUTO"},   {-7, false, nullptr}, {-5, true, nullptr},
                      {400, false, nullptr}};
  for (const Row& row : rows) {
    std::unique_ptr<AgLuaTE> value(IsoSpeedValue(row.value, row.drisk));
    if (row.text) {
      ASSERT_EQ(value->type(), AgLuaTE::kString) << row.value;
      EXPECT_EQ(static_cast<AgLuaTEString*>(value.get())->text(), row.text);
    } else {
      ASSERT_EQ(value->type(), AgLuaTE::kNumber) << row.value;
      EXPECT_EQ(static_cast<double>(*value), static_cast<double>(row.value));
    }
  }
}

TEST(TetherImageFiles, ChecksNamesAndFormats) {
  struct Row {
    const char* name;
    bool heif;
    bool image;
    bool raw;
    int format;
  };
  const Row rows[] = {
      {"101-00000001.JPG", false, true, false, 0}, {"a.jpg", false, true, false, 0},
      {"101-00000002.RWQ", false, true, true, 1},  {"a.rwq", false, true, false, 0},
      {"a.heic", false, false, false, 2},          {"a.HEIC", true, true, false, 0},
      {"a.heic", true, true, false, 2},            {"JPG", false, false, false, 0},
      {"a.txt", false, false, false, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsCheckImageFile(row.name, row.heif), row.image) << row.name;
    EXPECT_EQ(IsRow(row.name), row.raw) << row.name;
    EXPECT_EQ(GetImageFormat(row.name), row.format) << row.name;
  }
  EXPECT_EQ(getFileName("/p/DCIM/101-ABCD0001.JPG"), "ABCD0001.JPG");
  EXPECT_EQ(getFileName("ABCD0001.JPG"), "ABCD0001.JPG");
  EXPECT_EQ(getFileName("/a-b/c"), "c");
}

}  // namespace
