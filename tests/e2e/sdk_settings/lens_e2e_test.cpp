// Lens information commands against the simulated camera.
#include <algorithm>
#include <cstring>
#include <string>

#include "lens/lens_commands.h"
#include "settings_fixture.h"

namespace {

using Lens = e2e::SettingsCamera;

// The text is split at commas into three fixed fields. A part too long for its field is cut and
// still terminated, and a part that is absent or empty gives an empty string; neither is an error.
TEST_F(Lens, IdentityTextsCutToTheirFields) {
  struct Case {
    std::string text;
    const char *t1, *t2, *t3;
  };
  const Case cases[] = {
      {"ZL1680,ZOOM LENS 16-80mm F4 OIS,1.10,0", "ZL1680", "ZOOM LENS 16-80mm F4 OIS", "1.10"},
      {"ZL1680,ZOOM LENS", "ZL1680", "ZOOM LENS", ""},
      {std::string(30, 'A') + ",B,C", "AAAAAAAAAAAAAAAAAAA", "B", "C"},
      {",,3", "", "", "3"},
  };
  for (const Case& c : cases) {
    Put(0xD36D, c.text);
    SDK_LensInformation info;
    // The fill leaves no terminator in the fields, so an empty string can pass only if the command
    // wrote it.
    std::memset(&info, 0x55, sizeof info);
    CCameraCommandCheckLensInfo cmd(0x4056, h.handle());
    cmd.pLensInfo = &info;
    ASSERT_EQ(h.Exec(cmd), 0u) << c.text;
    EXPECT_STREQ(info.text1, c.t1);
    EXPECT_STREQ(info.text2, c.t2);
    EXPECT_STREQ(info.text3, c.t3);
    // These two numbers are the same for every case, so they do not come from the text put into
    // 0xD36D.
    EXPECT_EQ(long{info.value1}, 160);  // packed record: compare copies
    EXPECT_EQ(long{info.value2}, 800);
  }
  CCameraCommandCheckLensInfo none(0x4056, h.handle());
  EXPECT_EQ(h.Exec(none), 3u);
}

TEST_F(Lens, ListsAtAZoomPosition) {
  Put(0xD38D, std::string("28,40,56,80"));
  struct Case {
    long capacity;
    unsigned err;
    long count;
  };
  // The count carries the capacity in and the number of values out. Capacity 3 cuts the four
  // values to three without error, 0 is allowed, and -1 is error 4 with the count left as it was.
  const Case cases[] = {{3, 0, 3}, {10, 0, 4}, {0, 0, 0}, {-1, 4, -1}};
  for (const Case& c : cases) {
    long list[10];
    std::fill(std::begin(list), std::end(list), -7);
    long count = c.capacity;
    CCameraCommandGetLensParams cmd(0x4072, h.handle());
    cmd.nZoomPos = 12;
    cmd.plCount = &count;
    cmd.plList = list;
    EXPECT_EQ(h.Exec(cmd), c.err) << c.capacity;
    EXPECT_EQ(count, c.count);
    if (c.err != 0) continue;
    // The requested zoom position has to reach the camera, not just select something locally.
    EXPECT_EQ(Int(0xD38C), 12);
    const long want[] = {28, 40, 56, 80};
    for (long i = 0; i < 10; ++i) {
      // The list has three zones: values, then zeros up to the capacity, then untouched elements.
      // With capacity 10, indexes 0 to 3 hold values and 4 to 9 are zero; with capacity 3, index 3
      // onwards stays -7.
      const long expected = i < c.count ? want[i] : (i < c.capacity ? 0 : -7);
      EXPECT_EQ(list[i], expected) << c.capacity << " " << i;
    }
  }
  CCameraCommandGetLensParams negative(0x4072, h.handle());
  long count = 3, list[3];
  negative.nZoomPos = -1;
  negative.plCount = &count;
  negative.plList = list;
  EXPECT_EQ(h.Exec(negative), 4u);
}

TEST_F(Lens, FocalLengthsNeedExactlyTwoValues) {
  struct Case {
    const char* text;
    unsigned err;
  };
  const Case cases[] = {{"160,240", 0}, {"160", 34}, {"160,240,7", 34}};
  for (const Case& c : cases) {
    Put(0xD38E, std::string(c.text));
    // Room for three is needed to notice a surplus value. With room for two, "160,240,7" would be
    // cut to two values and look correct.
    long list[3] = {}, count = 3, focal = 0, focal35 = 0;
    CCameraCommandGetLensParams cmd(0x4073, h.handle());
    cmd.nZoomPos = 1;
    cmd.plCount = &count;
    cmd.plList = list;
    const NsSDK::SDKErr e = h.Exec(cmd);
    // TakeFocalLengths gets both the error of the list read and the count. One or three values
    // give 34, and the two outputs keep their zeros.
    EXPECT_EQ(TakeFocalLengths(e, count, list, &focal, &focal35), c.err) << c.text;
    EXPECT_EQ(focal, c.err ? 0 : 160);
    EXPECT_EQ(focal35, c.err ? 0 : 240);
  }
}

TEST_F(Lens, ContactlessLensValues) {
  // Setting takes plain values, reading takes pointers, and the two values live in separate
  // properties, 0xD14C and 0xD14D.
  CCameraCommandNonCPULensData set(0x4927, h.handle());
  set.focalLength = 135;
  set.maxAperture = 28;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Int(0xD14C), 135);
  EXPECT_EQ(Int(0xD14D), 28);
  long focal = 0, aperture = 0;
  CCameraCommandNonCPULensData get(0x4928, h.handle());
  get.pFocalLength = &focal;
  EXPECT_EQ(h.Exec(get), 3u);
  get.pMaxAperture = &aperture;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(focal, 135);
  EXPECT_EQ(aperture, 28);
  // The camera refuses the aperture: the focal length is written already.
  set.focalLength = 200;
  set.maxAperture = 5000;
  // The two writes are not undone as a pair: after this failure the camera holds the new 200
  // beside the old 28.
  EXPECT_NE(h.Exec(set), 0u);
  EXPECT_EQ(Int(0xD14C), 200);
  EXPECT_EQ(Int(0xD14D), 28);
}

}  // namespace
