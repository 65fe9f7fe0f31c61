// The module as the front uses it: registered for an open camera with the front's instance, its
// functions found by API code and called with long arguments, the values checked on the camera.
#include <new>
#include <vector>

#include "module_front_fixture.h"

namespace {

using module_test::I;
using module_test::ModuleThroughTheFront;
using module_test::PropData;

// Each value is checked on the simulated camera between the set and the get, so two conversion
// errors that cancel each other out in the module still fail here.
TEST_F(ModuleThroughTheFront, StandardSettingsAreWrittenOnTheWireAndReadBack) {
  struct Case {
    const char* setting;
    long setCode, getCode;
    uint16_t property;
    long value;
  };
  // The values cover the widths and signs: -2 and -1 must keep their sign, 0x8001 must come back
  // as 32769 and not as a negative number, and 150000 does not fit in 16 bits.
  const Case cases[] = {
      {"Sharpness", 0x2103, 0x2104, 0x5015, -2},          {"FilmSimulationMode", 0x2121, 0x2122, 0xD001, 5},
      {"ProgramShift", 0x2013, 0x2014, 0xD205, -1},       {"FocusMode", 0x2201, 0x2202, 0x500A, 0x8001},
      {"CaptureDelay", 0x3021, 0x3022, 0x5012, 2000},     {"LiveViewImageQuality", 0x3323, 0x3324, 0xD173, 3},
      {"CropZoom", 0x2270, 0x2271, 0xD1B3, 150000},       {"InstantAFMode", 0x2219, 0x2220, 0xD34A, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(Call(c.setCode, {c.value}), 0);
    EXPECT_EQ(SimInt(c.property), c.value);
    // No row uses 12345, so a get that reports success without writing fails the comparison.
    long back = 12345;
    EXPECT_EQ(Call(c.getCode, {P(&back)}), 0);
    EXPECT_EQ(back, c.value);
  }
}

TEST_F(ModuleThroughTheFront, CapabilityQueriesListRangesAndEnumerations) {
  long count = 0;
  // A null buffer asks for the count alone: from -4 to 4 in steps of 2 there are (4 + 4) / 2 + 1 =
  // 5 values. The second call then has exactly that room.
  EXPECT_EQ(Call(0x2181, {P(&count), 0}), 0);  // range-expanding: -4, -2, 0, 2, 4
  ASSERT_EQ(count, 5);
  std::vector<long> values(5, 99);
  EXPECT_EQ(Call(0x2181, {P(&count), P(values.data())}), 0);
  EXPECT_EQ(values, (std::vector<long>{-4, -2, 0, 2, 4}));

  // The count goes in as the buffer's room and comes out as the number of values. The five places
  // left over are expected as 0 although they started at 99, so the function clears the whole room
  // it was told of.
  count = 8;
  std::vector<long> modes(8, 99);
  EXPECT_EQ(Call(0x2209, {P(&count), P(modes.data())}), 0);  // standard: the camera's enumeration
  ASSERT_EQ(count, 3);
  EXPECT_EQ(modes, (std::vector<long>{1, 2, 0x8001, 0, 0, 0, 0, 0}));

  // The range is not expanded here: from 10 to 200000 in steps of 10 it would hold 20000 values.
  // The count therefore drops from the 4 offered to 2.
  count = 4;
  std::vector<long> zoom(4, 99);
  EXPECT_EQ(Call(0x226F, {P(&count), P(zoom.data())}), 0);  // a range gives its minimum and maximum
  EXPECT_EQ(count, 2);
  EXPECT_EQ(zoom[0], 10);
  EXPECT_EQ(zoom[1], 200000);
}

// The first argument picks the camera property, and an index without one is refused with -1. The
// refusal is recorded under the API code of the function that was called.
TEST_F(ModuleThroughTheFront, IndexedSettingsUseThePropertyOfTheirIndex) {
  EXPECT_EQ(Call(0x2203, {1, 3}), 0);
  EXPECT_EQ(SimInt(0xD02A), 3);
  long mode = 0;
  EXPECT_EQ(Call(0x2204, {1, P(&mode)}), 0);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(Call(0x2204, {5, P(&mode)}), -1);
  EXPECT_EQ(ModuleLastError().first, 0x2204);

  EXPECT_EQ(Call(0x2217, {2, 1}), 0);
  EXPECT_EQ(SimInt(0xD10A), 1);
  EXPECT_EQ(Call(0x2217, {3, 1}), -1);

  // The still focus area travels as one text, its three numbers joined by commas with none at the
  // end, and is parsed back into the record.
  SDK_FocusArea area{{5, 7, 2}};
  EXPECT_EQ(Call(0x2205, {1, P(&area)}), 0);
  EXPECT_EQ(SimText(0xD347), "5,7,2");
  SDK_FocusArea back{};
  EXPECT_EQ(Call(0x2206, {1, P(&back)}), 0);
  EXPECT_EQ(std::vector<long>(back.value, back.value + 3), (std::vector<long>{5, 7, 2}));
}

// The same record type is split here over three integer properties, one for each field, where the
// still focus area uses a single text.
TEST_F(ModuleThroughTheFront, MovieFocusAreaSpansThreeProperties) {
  SDK_FocusArea area{{-12, 30, 4}};
  EXPECT_EQ(Call(0x2214, {1, P(&area)}), 0);
  EXPECT_EQ(SimInt(0xD22A), -12);
  EXPECT_EQ(SimInt(0xD22B), 30);
  EXPECT_EQ(SimInt(0xD22C), 4);
  SDK_FocusArea back{};
  EXPECT_EQ(Call(0x2215, {1, P(&back)}), 0);
  EXPECT_EQ(std::vector<long>(back.value, back.value + 3), (std::vector<long>{-12, 30, 4}));

  // The limits are gathered field by field from the three ranges set up in AddProperties: -50 to
  // 50, -40 to 40 and 1 to 9. Index 0 is refused.
  SDK_FocusArea minimum{}, maximum{};
  EXPECT_EQ(Call(0x2213, {1, P(&minimum), P(&maximum)}), 0);
  EXPECT_EQ(std::vector<long>(minimum.value, minimum.value + 3), (std::vector<long>{-50, -40, 1}));
  EXPECT_EQ(std::vector<long>(maximum.value, maximum.value + 3), (std::vector<long>{50, 40, 9}));
  EXPECT_EQ(Call(0x2213, {0, P(&minimum), P(&maximum)}), -1);
}

// The focus-area record is byte-packed, so a caller may keep it at any address (here inside its
// own bytes, at odd offsets): every focus-area function reads and writes it there.
TEST_F(ModuleThroughTheFront, FocusAreaRecordsAtOddAddresses) {
  // The aligned base makes the offsets 1 and 3 odd for certain, and the 8 spare bytes leave room
  // for them behind two records.
  alignas(8) unsigned char bytes[2 * sizeof(SDK_FocusArea) + 8] = {};
  const auto values = [](const SDK_FocusArea* a) { return std::vector<long>(a->value, a->value + 3); };
  auto* first = new (bytes + 1) SDK_FocusArea{{-12, 30, 4}};
  auto* second = new (bytes + 1 + sizeof(SDK_FocusArea)) SDK_FocusArea{};
  EXPECT_EQ(Call(0x2214, {1, P(first)}), 0);
  EXPECT_EQ(Call(0x2215, {1, P(second)}), 0);
  EXPECT_EQ(values(second), (std::vector<long>{-12, 30, 4}));
  EXPECT_EQ(Call(0x2213, {1, P(first), P(second)}), 0);
  EXPECT_EQ(values(first), (std::vector<long>{-50, -40, 1}));
  EXPECT_EQ(values(second), (std::vector<long>{50, 40, 9}));

  // This record overlaps both earlier ones, so first and second must not be used again until they
  // are constructed anew below.
  auto* area = new (bytes + 3) SDK_FocusArea{{5, 7, 2}};
  EXPECT_EQ(Call(0x2205, {1, P(area)}), 0);
  *area = SDK_FocusArea{};
  // The record was zeroed after the set, so 5, 7, 2 can only come from the camera's text.
  EXPECT_EQ(Call(0x2206, {1, P(area)}), 0);
  EXPECT_EQ(values(area), (std::vector<long>{5, 7, 2}));
  first = new (bytes + 1) SDK_FocusArea{};
  second = new (bytes + 1 + sizeof(SDK_FocusArea)) SDK_FocusArea{};
  // Both records start as zeros, so a call that writes neither of them fails the inequality below.
  EXPECT_EQ(Call(0x2235, {1, P(first), P(second)}), 0);
  EXPECT_NE(values(second), values(first));
}

TEST_F(ModuleThroughTheFront, ImageSizeAndCropModeConvertTheCameraValues) {
  EXPECT_EQ(Call(0x2101, {7}), 0);  // outside crop mode 7 is the full size
  EXPECT_EQ(SimText(0x5003), "11648x7768");
  long size = 0;
  EXPECT_EQ(Call(0x2102, {P(&size)}), 0);
  EXPECT_EQ(size, 7);

  // The camera's 0x8000 is reported as 0x8001, so the mode is converted and not passed through.
  // The status starts at 9 to show that its 0 was written.
  ASSERT_TRUE(camera->set_property_value(0xD16F, I(0x8000)));
  long mode = 0, status = 9;
  EXPECT_EQ(Call(0x2268, {P(&mode), P(&status)}), 0);
  EXPECT_EQ(mode, 0x8001);
  EXPECT_EQ(status, 0);
}

TEST_F(ModuleThroughTheFront, LiveViewStartsDeliversAFrameAndStops) {
  EXPECT_EQ(Call(0x3301, {}), 0);
  EXPECT_TRUE(Data()->m_bLiveView);
  EXPECT_EQ(SimInt(0xD23C), 2);
  long size = 0;
  EXPECT_EQ(Call(0x3335, {P(&size), 0}), 0);  // a null buffer asks for the size only
  ASSERT_GT(size, 2);
  // Twice the reported size leaves room should the frame fetched next be larger than the one
  // measured. The count again goes in as room and comes out as the bytes delivered.
  std::vector<unsigned char> frame(static_cast<size_t>(size) * 2);
  long got = static_cast<long>(frame.size());
  EXPECT_EQ(Call(0x3335, {P(&got), P(frame.data())}), 0);
  ASSERT_GT(got, 2);
  // 0xFF 0xD8 is the start-of-image marker that opens a JPEG.
  EXPECT_EQ(frame[0], 0xFF);
  EXPECT_EQ(frame[1], 0xD8);
  EXPECT_EQ(Call(0x3302, {}), 0);
  EXPECT_FALSE(Data()->m_bLiveView);
}

TEST_F(ModuleThroughTheFront, GenericPropertyAccessIsCalledByName) {
  using SetFn = long (*)(ZSDK_CameraHandle, long, long, void*);
  int32_t value = 3000;
  EXPECT_EQ(Hook<SetFn>("SDK_SetPropertyValue")(handle, 0x5012, QLN_PTP_DATA_TYPE_UINT16, &value), 0);
  EXPECT_EQ(SimInt(0x5012), 3000);
  // The long starts at 0 because the property is 16 bits wide: bytes the getter leaves alone must
  // not disturb the comparison.
  long back = 0;
  EXPECT_EQ(Hook<SetFn>("SDK_GetPropertyValue")(handle, 0x5012, QLN_PTP_DATA_TYPE_UINT16, &back), 0);
  EXPECT_EQ(back, 3000);

  using CapsFn = long (*)(ZSDK_CameraHandle, long, long*, long*, long*, void*);
  // The count goes in as the room in the range array, but for a range it comes back as the step,
  // 1000. It must not be used afterwards as the number of entries, which is two.
  long type = QLN_PTP_DATA_TYPE_UINT16, form = 0, count = 2;
  long range[2] = {};
  EXPECT_EQ(Hook<CapsFn>("SDK_GetPropertyCaps")(handle, 0x5012, &type, &form, &count, range), 0);
  EXPECT_EQ(form, 1);
  EXPECT_EQ(count, 1000);  // a range reports its step
  EXPECT_EQ(range[0], 0);
  EXPECT_EQ(range[1], 10000);
}

TEST_F(ModuleThroughTheFront, ChangedPropertiesCrossBothHooks) {
  // A change queued under the camera's property code 0x5012 comes out of the first hook under the
  // API code of its getter, 0x3022, with the value kept.
  PropData pending{0x5012, 2000, 0};
  List().AddPropData(pending);
  SDK_CHANGEDPROPERTY block{};
  using ChangedFn = long (*)(ZSDK_CameraHandle, void*, SDK_CHANGEDPROPERTY*);
  EXPECT_EQ(Hook<ChangedFn>("ZSDK_GetChangedProperty")(handle, nullptr, &block), 0);
  ASSERT_EQ(long{block.count}, 1);
  EXPECT_EQ(long{block.property[0].apiCode}, 0x3022);
  EXPECT_EQ(long{block.property[0].value[0]}, 2000);  // packed record: compare a copy

  using NotifyFn = long (*)(ZSDK_CameraHandle, const PropData*, PropData**);
  auto notify = Hook<NotifyFn>("ZSDK_PropChangedNotify");
  const PropData menuReset{0xD17F, 4, 0};
  PropData* rows = nullptr;
  EXPECT_EQ(notify(handle, &menuReset, &rows), 0);
  ASSERT_NE(rows, nullptr);
  bool sawFilmSimulation = false, sawAbsent = false;
  int n = 0;
  // The table carries no count; a row with code 0 ends it. The film simulation row counts only if
  // its value equals what the camera holds now.
  for (; rows[n].code != 0; ++n) {
    if (rows[n].code == 0xD001) sawFilmSimulation = rows[n].value == SimInt(0xD001);
    if (rows[n].code == 0xD01D) sawAbsent = true;
  }
  EXPECT_TRUE(sawFilmSimulation);
  EXPECT_FALSE(sawAbsent);  // a property the camera does not serve is left out
  EXPECT_LE(n, 49);
  EXPECT_EQ(notify(nullptr, nullptr, &rows), 0);
}

TEST_F(ModuleThroughTheFront, WithdrawnHandleIsNoLongerServed) {
  ASSERT_EQ(Hook<long (*)(ZSDK_CameraHandle, CSDKAPI*)>("ZSDK_ExitByZSDK")(handle, Instance()), 0);
  // The refused call must leave the caller's 77 alone, yet its error can still be read for the
  // withdrawn handle.
  long value = 77;
  EXPECT_EQ(Call(0x3022, {P(&value)}), -1);
  EXPECT_EQ(value, 77);
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x3022L, 1L));
  // TearDown withdraws the handle through the exit hook again, so it is registered once more
  // before the test ends.
  ASSERT_EQ(Hook<long (*)(ZSDK_CameraHandle, CSDKAPI*)>("ZSDK_InitByZSDK")(handle, Instance()), 0);
}

}  // namespace
