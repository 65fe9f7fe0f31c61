// Camera information commands against the simulated camera: folder blocks, copyright, time
// difference, PROM window, battery and shutter counts with their change converters.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "camerainfo/camera_info_commands.h"
#include "core/sdk_property.h"
#include "settings_fixture.h"
#include "sim/settings/settings_model.h"

namespace {

using CameraInfo = e2e::SettingsCamera;
using sim::settings::FolderListBlock;
using sim::settings::FolderSuffixBlock;

TEST_F(CameraInfo, PtpStringBytes) {
  unsigned char out[16];
  std::memset(out, 0xEE, sizeof out);
  EXPECT_EQ(CCameraCommandFoldernameSuffix::StringToPtpBytes("ABC", out), 9);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 10), (std::vector<uint8_t>{4, 'A', 0, 'B', 0, 'C', 0, 0, 0, 0xEE}));
  EXPECT_EQ(CCameraCommandFoldernameSuffix::StringToPtpBytes("", out), 1);
  EXPECT_EQ(out[0], 0);
}

TEST_F(CameraInfo, FolderSuffixBlock) {
  struct Case {
    const char* suffix;
    long number;
    unsigned err;
  };
  const Case cases[] = {{"ABCDE", 123, 0}, {"X", 100, 0}, {"", 7, 0}, {"ABCDEF", 1, 4}};
  for (const Case& c : cases) {
    Put(0xD180, FolderSuffixBlock("OLD", 1));
    CCameraCommandFoldernameSuffix set(0x4074, h.handle());
    set.pName = const_cast<char*>(c.suffix);
    set.lFolderNum = c.number;
    EXPECT_EQ(h.Exec(set), c.err) << c.suffix;
    EXPECT_EQ(Bytes(0xD180), c.err ? FolderSuffixBlock("OLD", 1) : FolderSuffixBlock(c.suffix, c.number)) << c.suffix;
    if (c.err) continue;
    char name[6];
    std::memset(name, 'z', sizeof name);
    long number = -1;
    CCameraCommandFoldernameSuffix get(0x4075, h.handle());
    get.pName = name;
    get.plFolderNum = &number;
    ASSERT_EQ(h.Exec(get), 0u);
    EXPECT_EQ(std::string(name, strnlen(name, 6)), c.suffix);
    EXPECT_EQ(number, c.number);
  }
  // A count byte past the field: only the field's six units are read.
  std::vector<uint8_t> hostile = FolderSuffixBlock("ABCDE", 5);
  hostile[0] = 0xFF;
  Put(0xD180, hostile);
  char name[6];
  long number = 0;
  CCameraCommandFoldernameSuffix get(0x4075, h.handle());
  get.pName = name;
  get.plFolderNum = &number;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(std::string(name, strnlen(name, 6)), "ABCDE");
  EXPECT_EQ(number, 5);
}

TEST_F(CameraInfo, FolderListBlocks) {
  std::vector<uint8_t> claimsMore = FolderListBlock(0, {{"A", 1, 2, 3}});
  claimsMore[0] = 3;
  struct Case {
    std::vector<uint8_t> block;
    bool withArray;
    long room;  // the caller's count on entry: the records its array holds
    unsigned err;
    long count, current;
    uint64_t writes;
  };
  const Case cases[] = {
      {FolderListBlock(1, {{"KVSIM", 100, 9999, 0}, {"TWO", 101, 42, 1}}), true, 3, 0, 2, 1, 1},
      {FolderListBlock(1, {{"KVSIM", 100, 9999, 0}, {"TWO", 101, 42, 1}}), false, -7, 0, 2, 1, 0},
      {FolderListBlock(5, {}), true, 3, 0, 0, -7, 0},
      {claimsMore, true, 3, 21, 3, 0, 0},
      // Three folders for room of two (the list grew after the count): no record and no write.
      {FolderListBlock(1, {{"KVSIM", 100, 9999, 0}, {"TWO", 101, 42, 1}, {"THREE", 102, 1, 0}}), true, 2, 22, 3, 1, 0},
      {FolderListBlock(1, {{"KVSIM", 100, 9999, 0}}), true, -1, 4, -1, -7, 0},
  };
  for (const Case& c : cases) {
    Put(0xD181, c.block);
    _SDK_FOLDER_INFO folders[3];
    std::memset(folders, 0x5A, sizeof folders);
    long count = c.room, current = -7;
    const uint64_t writes = Writes();
    CCameraCommandFoldernameSuffix list(0x4076, h.handle());
    list.plFolderCount = &count;
    list.plCurrentIndex = &current;
    list.lPriorityIndex = 2;
    list.pFolderInfo = c.withArray ? folders : nullptr;
    EXPECT_EQ(h.Exec(list), c.err);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(current, c.current);
    EXPECT_EQ(Writes() - writes, c.writes);
    if (c.err != 0) {
      EXPECT_EQ(reinterpret_cast<unsigned char*>(&folders[0])[0], 0x5A);
    }
    if (c.writes) {
      EXPECT_EQ(Int(0xD182), 2);
      EXPECT_STREQ(folders[1].Foldername, "TWO");
      EXPECT_EQ(long{folders[0].FolderNum}, 100);  // packed record: compare a copy
      EXPECT_EQ(long{folders[0].MaxFrameNum}, 9999);
      EXPECT_EQ(long{folders[1].Status}, 1);
      EXPECT_EQ(reinterpret_cast<unsigned char*>(&folders[2])[0], 0x5A);
    }
  }
}

TEST_F(CameraInfo, CopyrightTexts) {
  struct Case {
    std::string a, b;
    bool nullA;
    unsigned err;
  };
  const Case cases[] = {
      {"Photographer", "All rights reserved", false, 0},
      {std::string(254, 'x'), "", false, 0},
      {std::string(255, 'x'), "kept", false, 4},
      {"", "second", true, 0},
      {"first", std::string(300, 'y'), false, 4},
  };
  for (const Case& c : cases) {
    const std::string beforeA = Text(0xD215), beforeB = Text(0xD216);
    std::string a = c.a, b = c.b;
    CCameraCommandCopyright set(0x4045, h.handle());
    set.SetTexts(c.nullA ? nullptr : a.data(), b.data());
    EXPECT_EQ(h.Exec(set), c.err) << c.a.size();
    EXPECT_EQ(Text(0xD215), c.err ? beforeA : c.a);
    EXPECT_EQ(Text(0xD216), c.err ? beforeB : c.b);
  }
  char one[255], two[255];
  CCameraCommandCopyright get(0x4046, h.handle());
  get.SetBuffers(one, two);
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_STREQ(one, "");
  EXPECT_STREQ(two, "second");
  CCameraCommandCopyright none(0x4046, h.handle());
  none.SetBuffers(nullptr, two);
  EXPECT_EQ(h.Exec(none), 3u);
}

TEST_F(CameraInfo, TimeDifferenceOrderAndConverter) {
  Put(0xD159, 45);
  CCameraCommandTimeDifference set(0x4007, h.handle());
  set.lHours = -5;
  set.lMinutes = 30;
  const uint64_t writes = Writes();
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Writes() - writes, 3u);
  EXPECT_EQ(h.camera().last_request()->params.at(0), 0xD159u);
  EXPECT_EQ(Int(0xD158), -5);
  EXPECT_EQ(Int(0xD159), 30);
  set.lHours = 3;
  set.lMinutes = 20;  // refused: the minutes were zeroed and the hour written first
  EXPECT_NE(h.Exec(set), 0u);
  EXPECT_EQ(Int(0xD158), 3);
  EXPECT_EQ(Int(0xD159), 0);

  long hours = 0, minutes = -1;
  CCameraCommandTimeDifference get(0x4008, h.handle());
  get.plHours = &hours;
  EXPECT_EQ(h.Exec(get), 3u);
  get.plMinutes = &minutes;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(hours, 3);
  EXPECT_EQ(minutes, 0);

  long hourCount = 40, hourList[40] = {}, minuteCount = 4, minuteList[4] = {};
  CCameraCommandTimeDifference cap(0x4012, h.handle());
  cap.plHourCount = &hourCount, cap.plHourList = hourList, cap.plMinuteCount = &minuteCount;
  cap.plMinuteList = minuteList;
  ASSERT_EQ(h.Exec(cap), 0u);
  EXPECT_EQ(hourCount, 27);
  EXPECT_EQ(hourList[0], -12);
  EXPECT_EQ(hourList[26], 14);
  EXPECT_EQ(minuteCount, 4);
  EXPECT_EQ(minuteList[3], 45);

  params::PendingChanges changes = {{0xD159, 15, 0}};
  SDK_PROPERTY record{};
  ASSERT_EQ(CCameraCommandTimeDifference::DevPropToApiParam(h.handle(), changes, &record), 0u);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(record.value[0], 3);
  EXPECT_EQ(record.value[1], 15);
}

TEST_F(CameraInfo, PromWindowTexts) {
  unsigned char data[2] = {0xAB, 0x01};
  CCameraCommandPROMData set(0x4115, h.handle());
  set.lOffset = 0x100, set.lSize = 2, set.pData = data;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Text(0xD1B0), "0x00000100,0x02,");
  EXPECT_EQ(Text(0xD1B1), "0x00000100,0x02,0xab,0x01,");

  struct Case {
    const char* reply;
    long size;
    unsigned err;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"0x00000100,0x02,0xab,0x01", 2, 0, {0xAB, 0x01}},
      {"0x00000100,0x03,0x10,017,9", 3, 0, {0x10, 0x0F, 9}},
      {"0x00000100,0x02,0xab", 2, 4, {0xAB, 0xEE}},
      {"0x00000100,0x02,,0x01", 2, 4, {0xEE, 0xEE}},
      {"", 33, 4, {0xEE, 0xEE}},
      {"", 0, 4, {0xEE, 0xEE}},
  };
  for (const Case& c : cases) {
    Put(0xD1B1, std::string(c.reply));
    unsigned char out[40];
    std::memset(out, 0xEE, sizeof out);
    CCameraCommandPROMData get(0x4116, h.handle());
    get.lOffset = 0x100, get.lSize = c.size, get.pData = out;
    EXPECT_EQ(h.Exec(get), c.err) << c.reply;
    EXPECT_EQ(std::vector<uint8_t>(out, out + c.bytes.size()), c.bytes) << c.reply;
  }
}

TEST_F(CameraInfo, BatteryStatesAndLevels) {
  struct Case {
    int64_t states;
    const char* levels;
    unsigned err;
    std::vector<long> out;
  };
  const Case cases[] = {
      {0x03020100, "80,55,0,100", 0, {0, 1, 2, 80, 55, 0, 3, 100}},
      {0x03020100, "80,55,0", 0, {0, 1, 2, 80, 55, 0, 3, 0}},
      {0x000000FF, "4294967295,1,2", 0, {255, 0, 0, 4294967295L, 1, 2, 0, 0}},
      {0x03020100, "80,,0", 4, {0, 0, 0, 0, 0, 0, 0, 0}},
      {0x03020100, "80", 4, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Put(0xD36A, c.states);
    Put(0xD36B, std::string(c.levels));
    long out[8];
    std::fill(std::begin(out), std::end(out), -7);
    CCameraCommandCheckBatteryInfo cmd(0x4055, h.handle());
    for (int i = 0; i < 8; ++i) cmd.pOut[i] = &out[i];
    EXPECT_EQ(h.Exec(cmd), c.err) << c.levels;
    EXPECT_EQ(std::vector<long>(out, out + 8), c.out) << c.levels;
  }

  Put(0xD36B, std::string("90,80,70"));
  params::PendingChanges changes = {{0xD36A, 0x04030201, 0}, {0x5007, 1, 0}, {0xD36A, 0x08070605, 0}};
  SDK_PROPERTY record{};
  ASSERT_EQ(CCameraCommandCheckBatteryInfo::DevPropToApiParam(h.handle(), changes, &record), 0u);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(std::vector<long>(record.value, record.value + 8), (std::vector<long>{1, 2, 3, 90, 80, 70, 4, 0}));
  Put(0xD36B, std::string("90,80"));
  EXPECT_EQ(CCameraCommandCheckBatteryInfo::DevPropToApiParam(h.handle(), changes, &record), 4u);
}

TEST_F(CameraInfo, ShutterCounts) {
  struct Case {
    int api;
    long first;
  };
  for (const Case& c : {Case{0x4101, 12345}, Case{0x4113, 2345}}) {
    long count = 0, total = 0, exchanges = 0;
    CCameraCommandGetShutterCount cmd(c.api, h.handle());
    cmd.pShutterCount = &count, cmd.pTotalShutterCount = &total;
    EXPECT_EQ(h.Exec(cmd), 3u);
    cmd.pExchangeCount = &exchanges;
    ASSERT_EQ(h.Exec(cmd), 0u);
    EXPECT_EQ(count, c.first);
    EXPECT_EQ(total, 54321);
    EXPECT_EQ(exchanges, 1);

    params::PendingChanges changes = {{0xD16D, 1, 0}, {0xD154, 2, 0}, {0x5007, 3, 0}, {0xD310, 4, 0}};
    SDK_PROPERTY record{};
    record.apiCode = c.api;
    ASSERT_EQ(CCameraCommandGetShutterCount::DevPropToApiParam(h.handle(), changes, &record), 0u);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].code, 0x5007);
    EXPECT_EQ(record.value[0], c.first);
    EXPECT_EQ(record.value[1], 54321);
    EXPECT_EQ(record.value[2], 1);
  }
}

}  // namespace
