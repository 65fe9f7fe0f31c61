// Camera information over multi-property commands, through the front's routing: time difference,
// function-lock masks, copyright, folders (with a camera that inflates its folder count), battery,
// shutter counters, PROM windows and the command dials.
#include <string>
#include <vector>

#include "blocks_fixture.h"
#include "camerainfo/camera_info_commands.h"

namespace {

using namespace blocks_test;

// The folder list value: count, current index, then 25-byte entries (13-byte name field, three u32).
std::vector<uint8_t> FolderList(uint16_t count, uint16_t current, const std::vector<std::string>& names) {
  // Both numbers go low byte first: a count of 1000 is sent as E8 03. The count comes from the
  // argument, not from `names`, so a list can claim more entries than it carries.
  std::vector<uint8_t> data{static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                            static_cast<uint8_t>(current), static_cast<uint8_t>(current >> 8)};
  // Folder numbers run up from 100 in list order, so the second name gets 101.
  uint32_t number = 100;
  for (const std::string& name : names) {
    std::vector<uint8_t> field(13, 0);
    // The name field is a length byte that counts the terminator, then two bytes per character,
    // low byte first. "XYZ12" gives 6, with its characters at offsets 1 to 9 and the zero
    // terminator at 11 and 12. Five characters is therefore the longest name that keeps its
    // terminator; a seventh would be written past the field.
    field[0] = static_cast<uint8_t>(name.size() + 1);
    for (size_t i = 0; i < name.size(); ++i) field[1 + 2 * i] = static_cast<uint8_t>(name[i]);
    data.insert(data.end(), field.begin(), field.end());
    for (uint32_t v : {number++, 9999u, 1u})
      for (int b = 0; b < 4; ++b) data.push_back(static_cast<uint8_t>(v >> (8 * b)));
  }
  return data;
}

class CameraInfo : public ModuleBlocks {
 protected:
  void SetUp() override {
    ModuleBlocks::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // models would be added to a camera that may not be there.
    if (HasFatalFailure()) return;
    AddModels({
        sim::PropertyModel::Integer(0xD158, T::Int16, true, 0).Range(I(-12), I(14), I(1)),
        sim::PropertyModel::Integer(0xD159, T::UInt16, true, 0).Enumeration(V{I(0), I(30), I(45)}),
        sim::PropertyModel::Integer(0xD36F, T::UInt32, true, 0).Range(I(0), I(0x0B), I(1)),
        sim::PropertyModel::Integer(0xD370, T::UInt32, true, 0).Range(I(0), I(0x80000001L), I(1)),
        sim::PropertyModel::Integer(0xD306, T::UInt32, true, 0).Range(I(0), I(0x0F), I(1)),
        sim::PropertyModel::Text(0xD215, true, ""), sim::PropertyModel::Text(0xD216, true, ""),
        sim::PropertyModel::Raw(0xD181, false, FolderList(2, 1, {"ABC", "XYZ12"})),
        sim::PropertyModel::Integer(0xD182, T::Int16, true, 0),
        sim::PropertyModel::Integer(0xD36A, T::UInt32, false, 0x00000302),
        sim::PropertyModel::Text(0xD36B, false, "80,45,0"),
        sim::PropertyModel::Integer(0xD154, T::UInt32, true, 11), sim::PropertyModel::Integer(0xD16D, T::UInt32, true, 12),
        sim::PropertyModel::Integer(0xD310, T::UInt32, true, 13), sim::PropertyModel::Integer(0xD155, T::UInt32, true, 2),
        sim::PropertyModel::Text(0xD1B0, true, ""),
        sim::PropertyModel::Text(0xD1B1, true, "0x00000100,0x02,0x1f,0x80,"),
    });
  }
};

TEST_F(CameraInfo, TimeDifferenceAndFunctionLockMasks) {
  EXPECT_EQ(Call(0x4007, {-5, 30}), 0);
  EXPECT_EQ(SimInt(0xD158), -5);
  EXPECT_EQ(SimInt(0xD159), 30);
  long hour = 0, minute = 0;
  EXPECT_EQ(Call(0x4008, {P(&hour), P(&minute)}), 0);
  EXPECT_EQ(hour, -5);
  EXPECT_EQ(minute, 30);
  // A null for either output fails the call, even though the other could be filled.
  EXPECT_EQ(Call(0x4008, {P(&hour), 0}), -1);

  // The three masks land in three properties, in argument order.
  EXPECT_EQ(Call(0x4041, {1, 2, 8}), 0);
  EXPECT_EQ((std::vector<int64_t>{SimInt(0xD36F), SimInt(0xD370), SimInt(0xD306)}), (std::vector<int64_t>{1, 2, 8}));
  long n1 = 0, n2 = 0, n3 = 0;
  // A 32-bit mask has at most 32 single bits, so 32 entries are room enough for either list.
  std::vector<long> one(32, 0), two(32, 0);
  // The lists are the single bits of each property's maximum: 0x0B gives 1, 2 and 8, 0x80000001
  // gives 1 and 0x80000000, and 0x0F gives four. The null third list asks for its count alone.
  EXPECT_EQ(Call(0x4078, {P(&n1), P(one.data()), P(&n2), P(two.data()), P(&n3), 0}), 0);
  EXPECT_EQ(n1, 3);
  EXPECT_EQ(std::vector<long>(one.begin(), one.begin() + 3), (std::vector<long>{1, 2, 8}));
  EXPECT_EQ(n2, 2);
  EXPECT_EQ(two[1], 0x80000000L);
  EXPECT_EQ(n3, 4);
}

TEST_F(CameraInfo, CopyrightAndFolders) {
  EXPECT_EQ(Call(0x4045, {P("A. Photographer"), 0}), 0);
  EXPECT_EQ(SimText(0xD215), "A. Photographer");
  EXPECT_EQ(SimText(0xD216), "");
  // With its terminator this text takes 256 bytes, one more than the buffers the texts are read
  // back into below.
  const std::string tooLong(255, 'x');
  EXPECT_EQ(Call(0x4045, {P("ok"), P(tooLong.c_str())}), -1);
  EXPECT_EQ(SimText(0xD215), "A. Photographer");  // both checked before anything is written
  char first[255] = {}, second[255] = {};
  EXPECT_EQ(Call(0x4046, {P(first), P(second)}), 0);
  EXPECT_STREQ(first, "A. Photographer");

  EXPECT_EQ(Call(0x4074, {2, P("ABC"), 100}), -1);
  long folders = 0, current = -1;
  EXPECT_EQ(Call(0x4076, {P(&folders), P(&current), 1, 0}), 0);
  EXPECT_EQ(folders, 2);
  EXPECT_EQ(current, 1);
  std::vector<_SDK_FOLDER_INFO> info(3);
  // A mark in the entry past the two the camera has. `folders` still holds 2 from the call above,
  // so this entry lies outside the stated room and must keep its 77.
  info[2].FolderNum = 77;
  EXPECT_EQ(Call(0x4076, {P(&folders), P(&current), 1, P(info.data())}), 0);
  EXPECT_STREQ(info[1].Foldername, "XYZ12");
  EXPECT_EQ(long{info[1].FolderNum}, 101);
  EXPECT_EQ(long{info[2].FolderNum}, 77);
  // The index passed as the third argument has reached the camera, where this property started at
  // 0.
  EXPECT_EQ(SimInt(0xD182), 1);

  // 1000 folders claimed, one sent: more than the room the caller gives, nothing written.
  ASSERT_TRUE(camera->set_property_value(0xD181, FolderList(1000, 0, {"ONE"})));
  std::vector<_SDK_FOLDER_INFO> guarded(3);
  guarded[0].FolderNum = 55;
  folders = static_cast<long>(guarded.size());
  EXPECT_EQ(Call(0x4076, {P(&folders), P(&current), 0, P(guarded.data())}), -1);
  EXPECT_EQ(LastError().first, 0x4076);
  // The refusal still reports the claimed count, while the mark in the first entry shows that no
  // entry was filled.
  EXPECT_EQ(folders, 1000);
  EXPECT_EQ(long{guarded[0].FolderNum}, 55);
}

TEST_F(CameraInfo, BatteryCountersAndPromWindows) {
  long v[8];
  // Starting from -1 proves that the zeros expected below were written by the call.
  std::fill(std::begin(v), std::end(v), -1);
  EXPECT_EQ(Call(0x4055, {P(&v[0]), P(&v[1]), P(&v[2]), P(&v[3]), P(&v[4]), P(&v[5]), P(&v[6]), P(&v[7])}), 0);
  // The first three values are the bytes of 0x00000302 from the lowest up (2, 3, 0); the next
  // three are the fields of the text "80,45,0".
  EXPECT_EQ(std::vector<long>(v, v + 8), (std::vector<long>{2, 3, 0, 80, 45, 0, 0, 0}));
  ASSERT_TRUE(camera->set_property_value(0xD36B, std::string("80")));
  EXPECT_EQ(Call(0x4055, {P(&v[0]), P(&v[1]), P(&v[2]), P(&v[3]), P(&v[4]), P(&v[5]), P(&v[6]), P(&v[7])}), -1);
  // One text field in place of three fails the whole call and zeroes all eight outputs, even those
  // whose own property is still good.
  EXPECT_EQ(std::vector<long>(v, v + 8), std::vector<long>(8, 0));

  long shutter = 0, total = 0, exchange = 0;
  EXPECT_EQ(Call(0x4101, {P(&shutter), P(&total), P(&exchange)}), 0);
  // The counters' defaults all differ, so each result tells which property it came from: 11 from
  // 0xD154, 13 from 0xD310, 2 from 0xD155. The next call takes its first value from 0xD16D
  // instead.
  EXPECT_EQ((std::vector<long>{shutter, total, exchange}), (std::vector<long>{11, 13, 2}));
  EXPECT_EQ(Call(0x4113, {P(&shutter), P(&total), P(&exchange)}), 0);
  EXPECT_EQ(shutter, 12);

  const unsigned char bytes[] = {0x0A, 0xFF};
  EXPECT_EQ(Call(0x4115, {0x100, 2, P(bytes)}), 0);
  // A read window is announced here as address and size alone; the bytes themselves go to 0xD1B1
  // behind the same two fields, as two-digit lowercase hex.
  EXPECT_EQ(SimText(0xD1B0), "0x00000100,0x02,");
  EXPECT_EQ(SimText(0xD1B1), "0x00000100,0x02,0x0a,0xff,");
  // `bytes` holds only two, so a count of 33 has to be refused before the buffer is read.
  EXPECT_EQ(Call(0x4115, {0x100, 33, P(bytes)}), -1);
  EXPECT_EQ(LastError().first, 0x4115);
  // The write above replaced this text, so the answer for the read is put back, with the address
  // and size that the read asks for.
  ASSERT_TRUE(camera->set_property_value(0xD1B1, std::string("0x00000100,0x02,0x1f,0x80,")));
  unsigned char read[2] = {};
  EXPECT_EQ(Call(0x4116, {0x100, 2, P(read)}), 0);
  EXPECT_EQ(read[0], 0x1F);
  EXPECT_EQ(read[1], 0x80);
  EXPECT_EQ(Call(0x4116, {0x100, 0, P(read)}), -1);
}

TEST_F(CameraInfo, CommandDialsWithoutARow) {
  AddModels({sim::PropertyModel::Integer(0xD147, T::UInt16, true, 0), sim::PropertyModel::Integer(0xD148, T::UInt16, true, 0),
             sim::PropertyModel::Integer(0xD149, T::UInt16, true, 0), sim::PropertyModel::Integer(0xD14A, T::UInt16, true, 0)});
  // With no row in the table the functions cannot be reached by code, so they are called by their
  // exported names.
  EXPECT_TRUE(Row(0x4923).first.empty());
  EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long, long, long, long)>("SDK_SetCommandDialSetting")(handle, 1, 2, 3, 4), 0);
  long a = 0, b = 0, c = 0, d = 0;
  using Get = long (*)(ZSDK_CameraHandle, long*, long*, long*, long*);
  EXPECT_EQ(Hook<Get>("SDK_GetCommandDialSetting")(handle, &a, &b, &c, &d), 0);
  // Four different values would expose a swap between setting and getting, but not which property
  // holds which value.
  EXPECT_EQ((std::vector<long>{a, b, c, d}), (std::vector<long>{1, 2, 3, 4}));
  EXPECT_EQ(Hook<Get>("SDK_GetCommandDialSetting")(handle, &a, &b, nullptr, &d), -1);
}

}  // namespace
