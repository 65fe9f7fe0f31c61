// LUT and cloud transfer lists against the simulated camera, with hostile counts.
#include <cstring>
#include <string>
#include <vector>

#include "lut/lut_commands.h"
#include "settings_fixture.h"
#include "sim/settings/settings_model.h"

namespace {

using Lut = e2e::SettingsCamera;
using sim::settings::PtpStringList;

// The caller's block is sixteen slots of 256 bytes, so name n starts at n * 256. The camera's list
// has to hold exactly sixteen strings; 15 and 17 are both error 4.
TEST_F(Lut, UserFileNamesOfACategory) {
  std::vector<std::string> sixteen(16);
  sixteen[0] = "A.cube", sixteen[15] = "P.cube";
  std::vector<uint8_t> cut = PtpStringList(sixteen);
  // Five bytes less cuts into the last string only. "A.cube" and the names between are still
  // whole.
  cut.resize(cut.size() - 5);
  struct Case {
    std::vector<uint8_t> data;
    unsigned err;
  };
  const Case cases[] = {{PtpStringList(sixteen), 0},
                        {PtpStringList(std::vector<std::string>(15, "x")), 4},
                        {PtpStringList(std::vector<std::string>(17, "x")), 4},
                        {cut, 4}};
  for (const Case& c : cases) {
    Put(0xD30A, c.data);
    std::vector<char> names(16 * 256, 'z');
    CCameraCommandLUTSettingsUserFileList get(0x36D6, h.handle());
    get.lPropertyCode = 0xD30A;
    get.pUserFileList = names.data();
    EXPECT_EQ(h.Exec(get), c.err) << c.data.size();
    if (c.err) {
      // This holds for the cut list as well, so the first name is not copied out before the rest
      // has been decoded.
      EXPECT_EQ(names[0], 'z');
      continue;
    }
    EXPECT_STREQ(names.data(), "A.cube");
    // An unused category entry is still written, as an empty string, and the later names keep
    // their slots.
    EXPECT_STREQ(names.data() + 256, "");
    EXPECT_STREQ(names.data() + 15 * 256, "P.cube");
  }
  CCameraCommandLUTSettingsUserFileList none(0x36D6, h.handle());
  EXPECT_EQ(h.Exec(none), 3u);
}

// The three strings are for media, vf and output in that order. Each is split at its comma into
// the log setting and the file name; "709" has no comma and leaves the file name empty.
TEST_F(Lut, OutputAssignments) {
  SDK_LUTInfo media, vf, output;
  CCameraCommandLUTList get(0x369E, h.handle());
  get.pMedia = &media, get.pVf = &vf;
  EXPECT_EQ(h.Exec(get), 3u);
  get.pOutput = &output;
  Put(0xD2E4, PtpStringList({"LOG2,USER1_1.cube", "709", "LOG2," + std::string(300, 'n')}));
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_STREQ(media.strKlogSetting, "LOG2");
  EXPECT_STREQ(media.strLUTFileName, "USER1_1.cube");
  EXPECT_STREQ(vf.strKlogSetting, "709");
  EXPECT_STREQ(vf.strLUTFileName, "");
  // A PTP string has at most 255 characters with its terminator, so 254 of text. Taking off the
  // five of "LOG2," leaves 249 of the 300.
  EXPECT_EQ(std::strlen(output.strLUTFileName), 249u);  // the longest a camera string carries after "LOG2,"
  std::memset(&media, 'q', sizeof media);
  Put(0xD2E4, PtpStringList({"a,b", "c,d"}));
  EXPECT_EQ(h.Exec(get), 4u);
  // Two strings instead of three is an error for the whole list, so even the complete first one is
  // not stored.
  EXPECT_EQ(media.strKlogSetting[0], 'q');
}

TEST_F(Lut, TransferQueueWithHostileCounts) {
  std::vector<uint8_t> claimsMore = PtpStringList({"a,1,1,1:2"});
  // The count is little endian: bytes 0x10 and 0x27 are 0x2710, which is 10000.
  claimsMore[0] = 0x10, claimsMore[1] = 0x27;  // 10000 entries claimed, one sent
  std::vector<uint8_t> beyond = PtpStringList({"a,1,1,1:2"});
  beyond[0] = 0x11, beyond[1] = 0x27;  // 10001: more than any dataset holds
  struct Case {
    std::vector<uint8_t> data;
    bool withArray;
    unsigned err;
    long count;
  };
  // The count is reported in every case, including those that fail. 10000 claimed entries pass the
  // limit and fail with 4 when the second string is not there, while 10001 is refused with 21.
  // Five entries without an array is a plain question for the count.
  const Case cases[] = {
      {PtpStringList({"clip01,2,1,1024:4096", "clip02,1,0,0:5368709120"}), true, 0, 2},
      {PtpStringList({"a,1,1,1:2", "b,1,1,1:2", "c,1,1,1:2", "d,1,1,1:2", "e,1,1,1:2"}), false, 0, 5},
      {PtpStringList({}), true, 0, 0},
      {PtpStringList({"clip03,2,1,1024"}), true, 4, 1},
      {claimsMore, true, 4, 10000},
      {beyond, true, 21, 10001},
  };
  for (const Case& c : cases) {
    Put(0xD319, c.data);
    std::vector<SDK_CloudTransferQueue> queue(3);
    std::memset(queue.data(), 0x5A, queue.size() * sizeof queue[0]);
    // The count is purely an output here: it starts at -1 and ends as the number the camera
    // claims, so it does not tell the command how long the array is.
    long count = -1;
    CCameraCommandCloudTransferQueue get(0x4293, h.handle());
    get.plNum = &count;
    get.pTransferQueue = c.withArray ? queue.data() : nullptr;
    EXPECT_EQ(h.Exec(get), c.err) << c.data.size();
    EXPECT_EQ(count, c.count);
    if (!c.withArray) {
      EXPECT_EQ(queue[0].strFileName[0], 0x5A);
    }
  }
  // The third entry has no total after 1024, so parsing stops there with error 4.
  Put(0xD319, PtpStringList({"clip01,2,1,1024:4096", "clip02,1,0,0:5368709120", "clip03,2,1,1024"}));
  std::vector<SDK_CloudTransferQueue> queue(3);
  long count = 0;
  CCameraCommandCloudTransferQueue get(0x4293, h.handle());
  get.plNum = &count;
  get.pTransferQueue = queue.data();
  // Entries are stored one after another, so the two complete records before the failing one stay
  // valid for the caller despite the error.
  EXPECT_EQ(h.Exec(get), 4u);
  EXPECT_STREQ(queue[0].strFileName, "clip01");
  EXPECT_EQ(long{queue[0].lSlotNumber}, 2);  // packed record: compare a copy
  EXPECT_EQ(long{queue[0].lTransferStatus}, 1);
  EXPECT_EQ(int64_t{queue[0].lTransferredByte}, 1024);
  EXPECT_EQ(int64_t{queue[0].lTotalByte}, 4096);
  // 5368709120 is 5 * 2^30 and would be lost in a 32-bit field.
  EXPECT_EQ(int64_t{queue[1].lTotalByte}, 5368709120L);  // past 2 GiB
  EXPECT_STREQ(queue[2].strFileName, "clip03");  // stored before the missing part
  EXPECT_EQ(long{queue[2].lTransferStatus}, 1);
}

TEST_F(Lut, UploadStatusRecord) {
  struct Case {
    const char* text;
    unsigned err;
  };
  // The text is one number, two names and seven numbers. Empty names are accepted, but with only
  // nine parts the last number is absent and the result is 4.
  const Case cases[] = {{"1,project,user,2,0,3,1,0,4096,8192", 0}, {"1,,,2,0,3,1,0,4096,8192", 0},
                        {"1,project,user,2,0,3,1,0,4096", 4}};
  for (const Case& c : cases) {
    Put(0xD318, std::string(c.text));
    SDK_CloudUploadStatus status;
    std::memset(&status, 0x5A, sizeof status);
    CCameraCommandCloudUploadStatus get(0x4292, h.handle(), 0xD318);
    get.pUploadStatus = &status;
    EXPECT_EQ(h.Exec(get), c.err) << c.text;
    // These checks run for the failing case too, because the fields ahead of the absent one have
    // been stored by then.
    EXPECT_EQ(status.lField0, 1);
    EXPECT_EQ(status.lField[0], 2);
    if (c.err == 0) {
      // lField starts after the names, so index 0 is the 2 and index 6 the closing 8192.
      EXPECT_EQ(status.lField[6], 8192);
      EXPECT_STREQ(status.strField1, std::string(c.text).find("project") != std::string::npos ? "project" : "");
    }
  }
}

}  // namespace
