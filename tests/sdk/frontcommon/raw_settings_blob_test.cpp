// The RAW settings record against the camera's 645-byte blob, byte by byte.
#include <gtest/gtest.h>

#include <cstring>

#include "raw/raw_object_info.h"
#include "raw/raw_settings_blob.h"

using namespace front::raw;

namespace {

uint32_t SlotAt(const Blob& blob, std::size_t k) {
  const uint8_t* p = blob.data() + SLOT_OFFSET + 4 * k;
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void PutSlot(Blob& blob, std::size_t k, uint32_t v) {
  for (int i = 0; i < 4; ++i) blob[SLOT_OFFSET + 4 * k + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Every field a value of its own so a slot swap shows.
ZSDK_RAWSettings NumberedRecord() {
  ZSDK_RAWSettings r{};
  r.lStructVer = STRUCT_VERSION;
  std::strcpy(r.IOPCode, "IOP7");
  for (long i = 0; i < 32; ++i) {
    const long value = 100 + i;
    std::memcpy(reinterpret_cast<char*>(&r) + offsetof(ZSDK_RAWSettings, ShootCond) + 8 * i, &value, sizeof value);
  }
  r.Exposure = 3;
  r.WBShift_R = -5;
  return r;
}

}  // namespace

TEST(RawSettingsBlob, RecordBecomesTheCamerasBytes) {
  Blob blob{};
  ASSERT_EQ(EncodeRAWSettings(NumberedRecord(), blob), 0u);
  EXPECT_EQ(blob[0], 33);
  EXPECT_EQ(blob[1], 0);
  const uint8_t iop[] = {5, 'I', 0, 'O', 0, 'P', 0, '7', 0, 0, 0};
  EXPECT_EQ(std::memcmp(blob.data() + 2, iop, sizeof iop), 0);
  for (std::size_t i = 2 + sizeof iop; i < SLOT_OFFSET; ++i) ASSERT_EQ(blob[i], 0) << i;
  // Field index in the record (ShootCond = 0) for each slot, as the camera numbers them.
  const int fieldOfSlot[32] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 14, 15, 16, 17, 18, 19,
                               20, 21, 22, 23, 25, 26, 8, 13, 12, 9, 24, 27, 28, 29, 30, 31};
  for (std::size_t k = 0; k < 32; ++k) {
    uint32_t expected = 100 + fieldOfSlot[k];
    if (k == EXPOSURE_SLOT) expected = 100;  // 3 thirds
    if (fieldOfSlot[k] == 16) expected = static_cast<uint32_t>(-5);
    EXPECT_EQ(SlotAt(blob, k), expected) << "slot " << k;
  }
  EXPECT_EQ(SlotAt(blob, 32), 0u);
}

TEST(RawSettingsBlob, BlobReadsBackIntoTheSameRecord) {
  const ZSDK_RAWSettings original = NumberedRecord();
  Blob blob{};
  ASSERT_EQ(EncodeRAWSettings(original, blob), 0u);
  PutSlot(blob, 32, 0xDEADBEEF);  // ignored when read
  ZSDK_RAWSettings back;
  std::memset(&back, 0x5A, sizeof back);
  ASSERT_EQ(DecodeRAWSettings(blob, back), 0u);
  EXPECT_EQ(std::memcmp(&back, &original, sizeof back), 0);
}

TEST(RawSettingsBlob, SignedSlotsExtendAndOthersStayUnsigned) {
  Blob blob{};
  blob[0] = 33;
  PutSlot(blob, 12, 0xFFFFFFFE);  // WBShift_R, signed
  PutSlot(blob, 11, 0xFFFFFFFE);  // WB, unsigned
  ZSDK_RAWSettings r{};
  ASSERT_EQ(DecodeRAWSettings(blob, r), 0u);
  EXPECT_EQ(r.WBShift_R, -2);
  EXPECT_EQ(r.WB, 0xFFFFFFFEL);
  EXPECT_EQ(r.lStructVer, STRUCT_VERSION);
  EXPECT_STREQ(r.IOPCode, "");
}

TEST(RawSettingsBlob, RefusedRecordsSendNothing) {
  ZSDK_RAWSettings r = NumberedRecord();
  Blob blob{};
  r.lStructVer = 0x20000;
  EXPECT_EQ(EncodeRAWSettings(r, blob), 4u);
  r = NumberedRecord();
  r.Exposure = 151;
  EXPECT_EQ(EncodeRAWSettings(r, blob), 4u);
  // 255 characters do not fit a PTP string's count byte.
  r = NumberedRecord();
  std::memset(r.IOPCode, 'A', 255);
  r.IOPCode[255] = 0;
  EXPECT_EQ(EncodeRAWSettings(r, blob), 4u);
  r.IOPCode[254] = 0;
  EXPECT_EQ(EncodeRAWSettings(r, blob), 0u);
  EXPECT_EQ(blob[2], 255);
}

TEST(RawSettingsBlob, EmptyIopCodeIsOneZeroCountByte) {
  ZSDK_RAWSettings r = NumberedRecord();
  r.IOPCode[0] = 0;
  Blob blob{};
  ASSERT_EQ(EncodeRAWSettings(r, blob), 0u);
  for (std::size_t i = 2; i < SLOT_OFFSET; ++i) ASSERT_EQ(blob[i], 0) << i;
  ZSDK_RAWSettings back{};
  ASSERT_EQ(DecodeRAWSettings(blob, back), 0u);
  EXPECT_STREQ(back.IOPCode, "");
}

TEST(RawSettingsBlob, UnterminatedCameraIopCodeIsCutAndTerminated) {
  Blob blob{};
  blob[2] = 255;
  for (std::size_t i = 0; i < 255; ++i) blob[3 + 2 * i] = 'x';
  ZSDK_RAWSettings r{};
  ASSERT_EQ(DecodeRAWSettings(blob, r), 0u);
  EXPECT_EQ(std::strlen(r.IOPCode), 255u);
}

TEST(RawExposure, ThirdsToHundredthsAndBack) {
  struct Case {
    long thirds;
    int32_t slot;
  };
  for (const Case c : {Case{1, 33}, {2, 67}, {3, 100}, {-2, -67}, {-1, -33}, {0, 0}, {150, 5000}, {-150, -5000}}) {
    int32_t slot = 0;
    EXPECT_EQ(ConvExposureBiasParamForSet(c.thirds, &slot), 0u) << c.thirds;
    EXPECT_EQ(slot, c.slot) << c.thirds;
    long thirds = 99;
    EXPECT_EQ(ConvExposureBiasParamForGet(c.slot, &thirds), 0u) << c.slot;
    EXPECT_EQ(thirds, c.thirds) << c.slot;
  }
  int32_t slot = 0;
  EXPECT_EQ(ConvExposureBiasParamForSet(151, &slot), 4u);
  EXPECT_EQ(ConvExposureBiasParamForSet(-151, &slot), 4u);
  long thirds = 0;
  for (int32_t bad : {50, 5033, 5100, -5067, 34, INT32_MIN}) EXPECT_EQ(ConvExposureBiasParamForGet(bad, &thirds), 5u) << bad;
}

TEST(RawExposure, ReadStopsAtABadExposureWithEarlierFieldsFilled) {
  Blob blob{};
  PutSlot(blob, 0, 7);
  PutSlot(blob, EXPOSURE_SLOT, 50);
  PutSlot(blob, 5, 9);
  ZSDK_RAWSettings r{};
  EXPECT_EQ(DecodeRAWSettings(blob, r), 5u);
  EXPECT_EQ(r.ShootCond, 7);
  EXPECT_EQ(r.DRange, 0);
}

TEST(RawObjectInfo, AnnouncesTheFileAsFupFile) {
  const auto info = RawObjectInfo(0x01020304);
  EXPECT_EQ(info[4], 0x02);
  EXPECT_EQ(info[5], 0xF8);
  EXPECT_EQ(info[8], 0x04);
  EXPECT_EQ(info[11], 0x01);
  EXPECT_EQ(info[52], 13);
  const char* name = "FUP_FILE.dat";
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(info[53 + 2 * i], static_cast<uint8_t>(name[i]));
    EXPECT_EQ(info[54 + 2 * i], 0);
  }
  for (std::size_t i = 53 + 24; i < info.size(); ++i) EXPECT_EQ(info[i], 0) << i;
  for (std::size_t i : {0u, 1u, 2u, 3u, 6u, 7u, 12u, 51u}) EXPECT_EQ(info[i], 0) << i;
}
