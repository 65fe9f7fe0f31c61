// The family's numeric image size, flash modes, two-item custom display, seven-field focus
// limiter, dual-slot status and its own settings, through the front on both links.
#include <cstring>

#include "kv0023_fixture.h"

namespace {

using KV0023Settings = KV0023Camera;

// API code 0x2102 reads and 0x2101 writes the same camera property, 0xD3AB, translating between
// the API's size codes and the camera's. Camera value 0x1005 reads as 19, while 0x3001 has no API
// code, so the read fails and its code is not compared.
TEST_P(KV0023Settings, ImageSizeTravelsAsTheCameraCode) {
  struct Case {
    int64_t camera;
    long result, code;
  } reads[] = {{0x1005, 0, 19}, {1, 0, 10}, {0x2009, 0, 23}, {0x3001, -1, 0}};
  for (const Case& c : reads) {
    SetCameraValue(0xD3AB, c.camera);
    long code = 0;
    EXPECT_EQ(api_.GetProp(handle_, 0x2102, 1, A(&code)), c.result) << std::hex << c.camera;
    if (c.result == 0) EXPECT_EQ(code, c.code);
    else EXPECT_EQ(Error(), (ErrorPair{0x2102, kPublicBadCameraData}));
  }
  // Writing 10 stores 1, the inverse of the read case above. 99 arrives unchanged, so a code
  // without a translation is passed on rather than refused.
  struct Sent {
    long code;
    int64_t wire;
  } writes[] = {{26, 8}, {99, 99}, {10, 1}};
  for (const Sent& s : writes) {
    ASSERT_EQ(api_.SetProp(handle_, 0x2101, 1, int64_t{s.code}), 0) << s.code << Error();
    EXPECT_EQ(Value(0xD3AB), s.wire) << s.code;
  }
  // The capability list maps in place and stops at a code the table lacks.
  camera_->with_state([](sim::CameraState& state) {
    state.properties.find(0xD3AB)->Enumeration({int64_t{1}, int64_t{0x2001}, int64_t{0x3001}});
    return 0;
  });
  long n = 0;
  // With a null list the call only reports the count, and it counts all three values, including
  // the one that cannot be translated. The second call passes that count back in along with the
  // array.
  ASSERT_EQ(api_.CapProp(handle_, 0x2180, 2, A(&n), A(nullptr)), 0);
  EXPECT_EQ(n, 3);
  long sizes[3] = {};
  EXPECT_EQ(api_.CapProp(handle_, 0x2180, 2, A(&n), A(sizes)), -1);
  EXPECT_EQ(Error(), (ErrorPair{0x2180, kPublicBadCameraData}));
  EXPECT_EQ(sizes[0], 10);
  EXPECT_EQ(sizes[1], 14);
  // The raw camera value is still in the slot where the translation stopped, and the two slots
  // before it are already translated.
  EXPECT_EQ(sizes[2], 0x3001);
}

TEST_P(KV0023Settings, FlashModesMapToThemselvesWithinTheTable) {
  ASSERT_EQ(api_.SetProp(handle_, 0x2306, 1, int64_t{0x8005}), 0) << Error();
  EXPECT_EQ(Value(0x500C), 0x8005);
  long mode = 0;
  ASSERT_EQ(api_.GetProp(handle_, 0x2307, 1, A(&mode)), 0);
  EXPECT_EQ(mode, 0x8005);
  // The same unlisted mode gives two different errors: a bad argument when the caller supplies 7,
  // bad camera data when the camera holds it.
  EXPECT_EQ(api_.SetProp(handle_, 0x2306, 1, int64_t{7}), -1);
  EXPECT_EQ(Error(), (ErrorPair{0x2306, kPublicBadArgument}));
  SetCameraValue(0x500C, 7);
  EXPECT_EQ(api_.GetProp(handle_, 0x2307, 1, A(&mode)), -1);
  EXPECT_EQ(Error(), (ErrorPair{0x2307, kPublicBadCameraData}));
}

TEST_P(KV0023Settings, CustomDisplayCapabilitiesSplitEachMask) {
  long n1 = 0, n2 = 0, list1[32] = {}, list2[32] = {};
  // Counts and lists come back from one call here. Each list holds single bits: 2 and 8 together
  // are mask 0x0A, 1 and 4 are mask 0x05.
  ASSERT_EQ(api_.CapProp(handle_, 0x423A, 4, A(&n1), A(&n2), A(list1), A(list2)), 0) << Error();
  EXPECT_EQ(n1, 2);
  EXPECT_EQ(list1[0], 2);
  EXPECT_EQ(list1[1], 8);
  EXPECT_EQ(n2, 2);
  EXPECT_EQ(list2[0], 1);
  EXPECT_EQ(list2[1], 4);
}

// The capability reads run inside the command's own lock: a nested entry would never return.
TEST_P(KV0023Settings, MovieWhiteBalanceTuneCapabilitiesReadDirectly) {
  long rMin = 0, bMin = 0, rMax = 0, bMax = 0;
  ASSERT_EQ(api_.CapProp(handle_, 0x3601, 5, int64_t{2}, A(&rMin), A(&bMin), A(&rMax), A(&bMax)), 0) << Error();
  EXPECT_EQ(Value(0xD26C), 1);  // the mode is put back
}

TEST_P(KV0023Settings, FocusLimiterIndicatorHasSevenFields) {
  long fields[7] = {};
  ASSERT_EQ(api_.GetProp(handle_, 0x226B, 1, A(fields)), 0) << Error();
  for (long i = 0; i < 7; ++i) EXPECT_EQ(fields[i], i + 1);
  // Six fields instead of seven fail the read, and with the bad-argument error, not the
  // bad-camera-data one that the size and flash reads give.
  ASSERT_TRUE(camera_->set_property_value(0xD226, std::string("1,2,3,4,5,6")));
  EXPECT_EQ(api_.GetProp(handle_, 0x226B, 1, A(fields)), -1);
  EXPECT_EQ(Error(), (ErrorPair{0x226B, kPublicBadArgument}));
}

TEST_P(KV0023Settings, DualSlotStatusWritesOneByteAndReadsTwo) {
  ASSERT_EQ(api_.SetProp(handle_, 0x4412, 1, int64_t{3}), 0) << Error();
  EXPECT_EQ(operations_->received().dualSlotWriteBytes, 1u);
  EXPECT_EQ(Value(0xD3AC), 3);
  // Both bytes are nonzero and differ, so a read of one byte only, or with the bytes swapped,
  // could not give 0x0201.
  SetCameraValue(0xD3AC, 0x0201);
  long status = 0;
  ASSERT_EQ(api_.GetProp(handle_, 0x4413, 1, A(&status)), 0);
  EXPECT_EQ(status, 0x0201);
}

TEST_P(KV0023Settings, OwnSettingsAndStateReadings) {
  struct Case {
    long api;
    long expected;
  } reads[] = {{0x4401, 1}, {0x4402, 2}, {0x4403, 3}, {0x4408, 0x8000001}, {0x4409, 0x7FFFFFFF},
               {0x440E, 1 << 20}, {0x4415, 7}, {0x206B, 1}, {0x21A5, 1}, {0x4411, 0x1005}};
  for (const Case& c : reads) {
    // Starting from -1, which no row expects, shows that the call really wrote the value.
    long v = -1;
    ASSERT_EQ(api_.GetProp(handle_, c.api, 1, A(&v)), 0) << std::hex << c.api << Error();
    EXPECT_EQ(v, c.expected) << std::hex << c.api;
  }
  ASSERT_EQ(api_.SetProp(handle_, 0x4404, 1, int64_t{2}), 0) << Error();
  EXPECT_EQ(Value(0xD3A3), 2);
  char name[256];
  // With no zero byte in the buffer beforehand, the comparison only holds if the call writes the
  // terminator itself.
  std::memset(name, 'x', sizeof name);
  ASSERT_EQ(api_.GetProp(handle_, 0x440D, 1, A(name)), 0) << Error();
  EXPECT_STREQ(name, "FWUP0023.DAT");
}

INSTANTIATE_TEST_SUITE_P(Links, KV0023Settings, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
