// Frame and guide information commands against the simulated camera.
#include <string>
#include <vector>

#include "exposure/dataset_writer.h"
#include "frameguide/frame_commands.h"
#include "settings_fixture.h"
#include "sim/settings/settings_model.h"

namespace {

using FrameGuide = e2e::SettingsCamera;
using sim::settings::PtpStringList;

// Each text goes to two commands that parse it the same way into eight longs. Numbers are stored
// while the text is being parsed, so an error does not undo the earlier ones. "-1,2,,4,5,6,7,8"
// ends with error 4 at the empty third part, with -1 and 2 already stored.
TEST_F(FrameGuide, NumberTextsIntoRecords) {
  struct Case {
    const char* text;
    unsigned err;
    std::vector<long> filled;
  };
  // A ninth number is ignored without error, while a text of seven numbers is error 4 after all
  // seven are stored.
  const Case cases[] = {
      {"1,2,3,4,5,6,7,8", 0, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"1,2,3,4,5,6,7,8,9", 0, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"1,2,3,4,5,6,7", 4, {1, 2, 3, 4, 5, 6, 7}},
      {"-1,2,,4,5,6,7,8", 4, {-1, 2}},
  };
  for (const Case& c : cases) {
    Put(0xD1C5, std::string(c.text));
    Put(0xD17E, std::string(c.text));
    long tracking[8];
    SDK_CropAreaFrameInfo crop;
    // The -7 marks elements that no command has written, because no case has that number in its
    // text.
    std::fill(std::begin(tracking), std::end(tracking), -7);
    std::fill(std::begin(crop.value), std::end(crop.value), -7);
    CCameraCommandTrackingAfFrameInfo af(0x228A, h.handle(), 0xD1C5);
    af.pFrameInfo = tracking;
    EXPECT_EQ(h.Exec(af), c.err) << c.text;
    CCameraCommandCropAreaFrameInfo area(0x2269, h.handle(), 0xD17E);
    area.pFrameInfo = crop.value;
    EXPECT_EQ(h.Exec(area), c.err) << c.text;
    for (size_t i = 0; i < 8; ++i) {
      // Past the filled prefix the marker has to survive. For "-1,2,,4,5,6,7,8" the wanted values
      // are -1, 2 and then -7 for indexes 2 to 7.
      const long want = i < c.filled.size() ? c.filled[i] : -7;
      EXPECT_EQ(tracking[i], want) << c.text << " " << i;
      EXPECT_EQ(crop.value[i], want) << c.text << " " << i;
    }
  }
  CCameraCommandCropAreaFrameInfo noRecord(0x9999, h.handle(), 0xD17E);
  EXPECT_EQ(h.Exec(noRecord), 3u);  // the record is required whatever the code

  long position = 0, display = 0, colour = 0;
  CCameraCommandGetMovieFocusMeter meter(0x3632, h.handle(), 0xD286);
  meter.plPosition = &position;
  meter.plDisplay = &display;
  // With plColor still null the command returns 3. The same object succeeds once the third pointer
  // is set.
  EXPECT_EQ(h.Exec(meter), 3u);
  meter.plColor = &colour;
  ASSERT_EQ(h.Exec(meter), 0u);
  // The test never puts 0xD286, so these three values depend on what the simulated camera starts
  // with.
  EXPECT_EQ(position, 120);
  EXPECT_EQ(display, 1);
  EXPECT_EQ(colour, 3);
}

TEST_F(FrameGuide, GuideGridWrittenAndReadPerGrid) {
  // The property code selects the grid. Each grid gets its own values, i + grid, so a write that
  // reached another grid's property would show in the text.
  for (uint16_t grid = 1; grid <= 4; ++grid) {
    const uint16_t property = CCameraCommandGuideGridInfo::PROP_GRID_BASE + grid;
    SDK_FrameGuideGridInfo in;
    for (int i = 0; i < 14; ++i) in.value[i] = i + grid;
    CCameraCommandGuideGridInfo set(0x4211, h.handle(), property);
    set.pGridInfo = &in;
    ASSERT_EQ(h.Exec(set), 0u);
    std::string want;
    // The written text keeps a comma after the last number too: grid 2 gives "2,3," and so on up
    // to "15,".
    for (int i = 0; i < 14; ++i) want += std::to_string(i + grid) + ",";
    EXPECT_EQ(Text(property), want);
    SDK_FrameGuideGridInfo out{};
    CCameraCommandGuideGridInfo get(0x4212, h.handle(), property);
    get.pGridInfo = &out;
    ASSERT_EQ(h.Exec(get), 0u);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(out.value[i], i + grid);
  }
  CCameraCommandGuideGridInfo none(0x4212, h.handle(), 0xD375);
  EXPECT_EQ(h.Exec(none), 3u);
}

TEST_F(FrameGuide, FaceListWithHostileCounts) {
  std::vector<uint8_t> claimsMore = PtpStringList({"1,2,3,4,5,6,7,8,9,10,11,12,13,14"});
  // The first byte is the low byte of the list's count. The list now claims 18 faces but carries
  // one string, and 18 is also more than the room of 17.
  claimsMore[0] = 18;
  std::vector<std::string> seventeen(17, "1,2,3,4,5,6,7,8,9,10,11,12,13,14");
  std::vector<uint8_t> cut = PtpStringList({"1,2,3,4,5,6,7,8,9,10,11,12,13,14"});
  // Four bytes less ends the only string early while the count still says 1, so the result is
  // error 4 with a count of 1.
  cut.resize(cut.size() - 4);
  struct Case {
    std::vector<uint8_t> data;
    unsigned err;
    long count;
    long firstSelected;
  };
  // The count reaches the caller on errors as well. lSelected is the fourteenth number, hence 14
  // for the seventeen equal texts. In "1,2,3" and in the cut string it is never reached and reads
  // 0, no longer the -7 from before the call, whereas error 22 leaves the record alone.
  const Case cases[] = {
      {PtpStringList({"1,120,310,140,96,96,255,255,255,200,0,80,1,1", "2,1,2,3,4,5,6,7,8,9,10,11,12,0"}), 0, 2, 1},
      {PtpStringList({}), 0, 0, -7},
      {PtpStringList({"1,2,3"}), 4, 1, 0},
      {claimsMore, 22, 18, -7},
      {PtpStringList(seventeen), 0, 17, 14},  // one more than a list of the longest strings could hold
      {cut, 4, 1, 0},
  };
  for (const Case& c : cases) {
    Put(0xD18A, c.data);
    SDK_FaceFrameInfo faces[17];
    // This fill relies on the record being fourteen adjacent longs that begin with lID.
    for (auto& f : faces) std::fill(&f.lID, &f.lID + 14, -7L);
    long count = 17;  // room for 17 faces
    CCameraCommandFaceFrame get(0x2166, h.handle());
    get.plNum = &count;
    // The call without an array must leave count at 17, because the next call takes the same
    // variable as its room.
    EXPECT_EQ(h.Exec(get), 3u);
    get.pFrameInfoGet = faces;
    EXPECT_EQ(h.Exec(get), c.err) << c.data.size();
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(faces[0].lSelected, c.firstSelected);
    if (c.err == 0 && c.count == 2) {
      EXPECT_EQ(faces[0].lX, 310);
      EXPECT_EQ(faces[1].lID, 2);
      EXPECT_EQ(faces[1].lDisp, 12);
      // Two faces were listed, so the third record must keep its marker.
      EXPECT_EQ(faces[2].lID, -7);
    }
  }
}

TEST_F(FrameGuide, OneFaceWrittenAsAFullDataset) {
  SDK_FaceFrameInfo face{};
  face.lID = 5;
  CCameraCommandFaceFrame set(0x2167, h.handle());
  set.pFrameInfoSet = &face;
  ASSERT_EQ(h.Exec(set), 0u);
  const std::vector<uint8_t> sent = Bytes(0xD18A);
  // The size is that of a full list: a two-byte count and 16 strings of the longest PTP length, 1
  // + 255 * 2 = 511 bytes, make 2 + 16 * 511 = 8178. One face is sent in the same size.
  ASSERT_EQ(sent.size(), 8178u);
  const std::string text = "5,0,0,0,0,0,0,0,0,0,0,0,0,0,";
  const std::string encoded = settings::EncodePtpString(text.c_str());
  EXPECT_EQ(sent[0], 1);
  EXPECT_EQ(sent[1], 0);
  // The length byte counts characters with the terminator: 14 digits, 14 commas and one null make
  // 29.
  EXPECT_EQ(sent[2], 29);
  EXPECT_EQ(std::string(sent.begin() + 2, sent.begin() + 2 + static_cast<long>(encoded.size())), encoded);
  EXPECT_EQ(sent[2 + encoded.size()], 0);
}

TEST_F(FrameGuide, MovieGuideListCountFirst) {
  long count = -1;
  SDK_MovieFrameGuideInfo guides[4];
  for (auto& g : guides) std::fill(&g.lFrameHomePosition1, &g.lFrameHomePosition1 + 10, -7L);
  CCameraCommandMovieFrameGuideInfo get(0x3673, h.handle());
  // Without pGuideInfo the command only reports the count. That count of 2 then serves as the room
  // for the second call, so the variable must not be reset in between.
  get.plNum = &count;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(guides[0].lFrameHomePosition1, -7);
  get.pGuideInfo = guides;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(guides[1].lFrameHomePosition1, 240);
  EXPECT_EQ(guides[1].lVerticalPixel, 1080);
  EXPECT_EQ(guides[2].lFrameHomePosition1, -7);
  Put(0xD2D2, PtpStringList({"1,1,1,1,1,1,1,1,1,1", "2,2,2,2,2,2,2,2,2,2", "3,3,3,3,3,3,3,3,3,3", "4,4,4,4,4,4,4,4,4,4"}));
  // The list grew after the count: more than the room the caller sized from it, nothing written.
  EXPECT_EQ(h.Exec(get), 22u);
  // The refused call still stores the new count. The next call therefore has room for four without
  // any change here, which is why guides must have four elements.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(guides[1].lFrameHomePosition1, 240);
  EXPECT_EQ(guides[2].lFrameHomePosition1, -7);
  // With room for them, all four are read (one more than a list of the longest strings holds).
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(guides[3].lFrameHomePosition1, 4);
}

TEST_F(FrameGuide, CustomMovieFrameText) {
  struct Case {
    long vertical, horizontal;
    unsigned err;
    const char* text;
  };
  // The numbers are hundredths, written as two digits on each side of the point: 150 becomes
  // "01.50". 9999 is the largest that fits, so 10000 is refused with 4, as is a negative number.
  const Case cases[] = {
      {150, 225, 0, "01.50:02.25"}, {0, 29, 0, "00.00:00.29"}, {9999, 100, 0, "99.99:01.00"},
      {10000, 100, 4, nullptr},     {-1, 100, 4, nullptr},
  };
  for (const Case& c : cases) {
    // A known text is put before each case, so that a refused write can be seen to have left the
    // property as it was.
    Put(0xD2D1, std::string("09.00:16.00"));
    CCameraCommandMovieFrameGuideCustom set(0x3671, h.handle());
    set.lVerticalFrame = c.vertical;
    set.lHorizontalFrame = c.horizontal;
    EXPECT_EQ(h.Exec(set), c.err) << c.vertical;
    EXPECT_EQ(Text(0xD2D1), c.text ? c.text : "09.00:16.00");
    if (!c.text) continue;
    long vertical = -1, horizontal = -1;
    CCameraCommandMovieFrameGuideCustom get(0x3672, h.handle());
    get.GetApiParam(&vertical, &horizontal);
    ASSERT_EQ(h.Exec(get), 0u);
    EXPECT_EQ(vertical, c.vertical);
    EXPECT_EQ(horizontal, c.horizontal);
  }
  // A missing digit, a wrong separator, letters and an empty text are all error 4. In
  // "01.50-02.25" the first half is well formed, yet vertical stays -1, so nothing is stored
  // before the whole text has been checked.
  for (const char* bad : {"1.50:02.25", "01.50-02.25", "ab.cd:ef.gh", ""}) {
    Put(0xD2D1, std::string(bad));
    long vertical = -1, horizontal = -1;
    CCameraCommandMovieFrameGuideCustom get(0x3672, h.handle());
    get.GetApiParam(&vertical, &horizontal);
    EXPECT_EQ(h.Exec(get), 4u) << bad;
    EXPECT_EQ(vertical, -1);
  }
}

}  // namespace
