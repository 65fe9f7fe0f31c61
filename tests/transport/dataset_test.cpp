#include "ptp_dataset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A small little-endian dataset writer for the cases below.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& u8(uint8_t v) { return b.push_back(v), *this; }
  Bytes& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
  Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes& u64(uint64_t v) { return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32)); }
  Bytes& str(const std::string& s) {
    if (s.empty()) return u8(0);
    u8(static_cast<uint8_t>(s.size() + 1));
    for (char c : s) u16(static_cast<uint8_t>(c));
    return u16(0);
  }
  Bytes& array16(std::vector<uint16_t> v) {
    u32(static_cast<uint32_t>(v.size()));
    for (auto x : v) u16(x);
    return *this;
  }
};

TEST(IntegerValues, WidenAndReduceByDataType) {
  struct Row {
    uint32_t type;
    uint32_t raw;
    uint32_t widened;
    uint32_t size;
  } rows[] = {
      {QLN_PTP_DATA_TYPE_INT8, 0xFE, 0xFFFFFFFE, 1},    {QLN_PTP_DATA_TYPE_UINT8, 0xFE, 0xFE, 1},
      {QLN_PTP_DATA_TYPE_INT16, 0xFFFE, 0xFFFFFFFE, 2}, {QLN_PTP_DATA_TYPE_UINT16, 0xFFFE, 0x0000FFFE, 2},
      {QLN_PTP_DATA_TYPE_INT32, 0x80000000, 0x80000000, 4}, {QLN_PTP_DATA_TYPE_UINT32, 0xFFFFFFFF, 0xFFFFFFFF, 4},
      {QLN_PTP_DATA_TYPE_STRING, 0x1234, 0, 0},         {7, 0x1234, 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(qln::WidenInt(r.type, r.raw), r.widened) << r.type;
    EXPECT_EQ(qln::getDataSize(r.type), r.size) << r.type;
    EXPECT_EQ(qln::IntDataOfType(r.type, r.raw).size(), r.size) << r.type;
  }
  EXPECT_EQ(qln::IntDataOfType(QLN_PTP_DATA_TYPE_UINT16, 0x12345678), (std::vector<uint8_t>{0x78, 0x56}));
}

TEST(PtpStrings, TextBecomesCountUnitsAndTerminator) {
  EXPECT_EQ(qln::ascii2UnicodeAndChangeEndian("abc"),
            (std::vector<uint8_t>{0x04, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00, 0x00, 0x00}));
  EXPECT_EQ(qln::ascii2UnicodeAndChangeEndian(""), (std::vector<uint8_t>{0x01, 0x00, 0x00}));
}

TEST(DeviceInfo, ConvertsEveryFieldInOrderAndCutsOversizeArrays) {
  std::vector<uint16_t> props(600);
  for (size_t i = 0; i < props.size(); ++i) props[i] = static_cast<uint16_t>(0xD000 + i);
  Bytes d;
  d.u16(100).u32(0x12345678).u16(200).str("vendor ext").u16(1);
  d.array16({0x1001, 0x1002, 0x9008}).array16({0x4002}).array16(props).array16({0x3801}).array16({0x3801, 0x3000});
  d.str("Maker").str("KV0022").str("1.10").str("SN0001");
  _QLN_PTP_DEVICE_INFO info;
  std::memset(&info, 0xAA, sizeof info);
  ASSERT_EQ(qln::arrangeDevInfoData(d.b.data(), d.b.size(), &info), 0u);
  EXPECT_EQ(+info.StandardVersion, 100);
  EXPECT_EQ(+info.VendorExtensionID, 0x12345678u);
  EXPECT_EQ(+info.VendorExtensionVersion, 200);
  EXPECT_STREQ(info.VendorExtensionDesc, "vendor ext");
  EXPECT_EQ(+info.FunctionalMode, 1);
  EXPECT_EQ(+info.NumOperationsSupported, 3u);
  EXPECT_EQ(+info.OperationsSupported[2], 0x9008);
  EXPECT_EQ(+info.OperationsSupported[3], 0);  // cleared beyond the count
  EXPECT_EQ(+info.NumEventsSupported, 1u);
  EXPECT_EQ(+info.NumDevicePropertiesSupported, 512u);  // cut to the record's array
  EXPECT_EQ(+info.DevicePropertiesSupported[511], 0xD000 + 511);
  EXPECT_EQ(+info.NumImageFormats, 2u);
  EXPECT_STREQ(info.Manufacturer, "Maker");  // read after the whole oversize array
  EXPECT_STREQ(info.Model, "KV0022");
  EXPECT_STREQ(info.DeviceVersion, "1.10");
  EXPECT_STREQ(info.SerialNumber, "SN0001");
  EXPECT_EQ(qln::arrangeDevInfoData(d.b.data(), d.b.size(), nullptr), 129u);
}

TEST(DeviceInfo, ADatasetEndingEarlyReadsAsZeros) {
  Bytes d;
  d.u16(100).u32(7).u16(1).str("x").u16(0).u32(1000);  // claims 1000 operations, holds none
  _QLN_PTP_DEVICE_INFO info;
  ASSERT_EQ(qln::arrangeDevInfoData(d.b.data(), d.b.size(), &info), 0u);
  EXPECT_EQ(+info.NumOperationsSupported, 0u);
  EXPECT_EQ(+info.NumImageFormats, 0u);
  EXPECT_STREQ(info.Model, "");
}

TEST(StorageInfo, EmptyStringsLeaveTheCallersText) {
  Bytes d;
  d.u16(4).u16(2).u16(0).u64(64ull << 30).u64(0x123456789ull).u32(999).str("").str("slot1");
  _QLN_PTP_STORAGE_INFO info{};
  std::strcpy(info.StorageDescription, "kept");
  qln::ConvertStorageInfo(d.b.data(), d.b.size(), info);
  EXPECT_EQ(+info.StorageType, 4);
  EXPECT_EQ(+info.MaxCapacity, 64ull << 30);
  EXPECT_EQ(+info.FreeSpaceInBytes, 0x123456789ull);
  EXPECT_EQ(+info.FreeSpaceInImages, 999u);
  EXPECT_STREQ(info.StorageDescription, "kept");
  EXPECT_STREQ(info.VolumeLabel, "slot1");
}

TEST(ObjectInfo, ConvertsInPtpOrder) {
  Bytes d;
  d.u32(0x10001).u16(0x3801).u16(0).u32(5000000).u16(0x3808).u32(12000).u32(160).u32(120).u32(6000).u32(4000);
  d.u32(24).u32(0).u16(0).u32(0).u32(7).str("CPDK0001.JPG").str("20240131T153000").str("").str("");
  _QLN_PTP_OBJECT_INFO info{};
  qln::ConvertObjectInfo(d.b.data(), d.b.size(), info);
  EXPECT_EQ(+info.StorageID, 0x10001u);
  EXPECT_EQ(+info.ObjectFormat, 0x3801);
  EXPECT_EQ(+info.ObjectCompressedSize, 5000000u);
  EXPECT_EQ(+info.ThumbCompressedSize, 12000u);
  EXPECT_EQ(+info.ImagePixHeight, 4000u);
  EXPECT_EQ(+info.SequenceNumber, 7u);
  EXPECT_STREQ(info.Filename, "CPDK0001.JPG");
  EXPECT_STREQ(info.CaptureDate, "20240131T153000");
}

TEST(PropDescInt, ReadsValuesByTypeAndBoundsTheEnumeration) {
  Bytes range;
  range.u16(0x5005).u16(QLN_PTP_DATA_TYPE_INT16).u8(1).u16(5).u16(7).u8(1).u16(0xFFFE).u16(10).u16(1);
  _QLN_PTP_DEVICE_PROP_DESC_INT desc{};
  qln::ConvertPropDescInt(range.b.data(), range.b.size(), desc);
  EXPECT_EQ(+desc.DevicePropertyCode, 0x5005);
  EXPECT_EQ(+desc.DataType, 3u);
  EXPECT_EQ(+desc.GetSet, 1u);
  EXPECT_EQ(+desc.FactoryDefaultValue, 5u);
  EXPECT_EQ(+desc.CurrentValue, 7u);
  EXPECT_EQ(+desc.FormFlag, 1u);
  EXPECT_EQ(+desc.MinimumValue, 0xFFFFFFFEu);
  EXPECT_EQ(+desc.MaximumValue, 10u);

  Bytes list;
  list.u16(0xD001).u16(QLN_PTP_DATA_TYPE_UINT16).u8(0).u16(1).u16(2).u8(2).u16(5);
  for (uint16_t v : {1, 2, 3, 4, 5}) list.u16(v);
  uint32_t values[8] = {};
  desc = {};
  desc.NumberOfValues = 0x10003;  // only the low 16 bits count
  desc.pValues = values;
  qln::ConvertPropDescInt(list.b.data(), list.b.size(), desc);
  EXPECT_EQ(+desc.NumberOfValues, 3u);
  EXPECT_EQ(values[2], 3u);
  EXPECT_EQ(values[3], 0u);

  // A count beyond the data received stops at what arrived.
  Bytes lying;
  lying.u16(0xD001).u16(QLN_PTP_DATA_TYPE_UINT32).u8(0).u32(1).u32(2).u8(2).u16(60000).u32(9);
  desc.NumberOfValues = 8;
  qln::ConvertPropDescInt(lying.b.data(), lying.b.size(), desc);
  EXPECT_EQ(+desc.NumberOfValues, 1u);
  EXPECT_EQ(values[0], 9u);
}

TEST(PropDescStr, FillsAtMostTheCallersSlotsAndRejectsIntegerProperties) {
  Bytes d;
  d.u16(0xD100).u16(0xFFFF).u8(1).str("def").str("cur").u8(2).u16(5);
  for (const char* s : {"one", "two", "three", "four", "five"}) d.str(s);
  char slots[3][256] = {};
  _QLN_PTP_DEVICE_PROP_DESC_STR desc{};
  desc.NumberOfValues = 3;
  desc.pValues = slots;
  ASSERT_TRUE(qln::ConvertPropDescStr(d.b.data(), d.b.size(), desc));
  EXPECT_STREQ(desc.FactoryDefaultValue, "def");
  EXPECT_STREQ(desc.CurrentValue, "cur");
  EXPECT_EQ(+desc.NumberOfValues, 3u);
  EXPECT_STREQ(slots[2], "three");

  Bytes integer;
  integer.u16(0x5005).u16(QLN_PTP_DATA_TYPE_UINT16).u8(1).u16(1).u16(1).u8(0);
  EXPECT_FALSE(qln::ConvertPropDescStr(integer.b.data(), integer.b.size(), desc));
}

TEST(PtpStrings, OverlongCountsAndMissingTerminatorsStayInsideTheField) {
  Bytes d;
  d.u8(255);
  for (int i = 0; i < 255; ++i) d.u16('x');  // no terminator unit
  char field[256];
  std::memset(field, 'A', sizeof field);
  qln::DatasetReader r(d.b.data(), d.b.size());
  r.StringField(field);
  EXPECT_EQ(std::strlen(field), 254u);
}

}  // namespace
