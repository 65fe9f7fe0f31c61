// The responder core through its transport-neutral entry: datasets as PTP encodes them, property
// refusals, objects and the fault switches that act in the core.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include "sim/camera.h"
#include "sim/ptp_codes.h"
#include "test_config.h"

namespace {

using namespace sim;
namespace op = ptp::op;
namespace rc = ptp::rc;

// A reader of our own for the test, so the camera's encoder is not checked against itself.
struct Cursor {
  // Only a reference, so the bytes must live in a named variable for as long as the cursor reads
  // them.
  const std::vector<uint8_t>& d;
  size_t at = 0;
  // Gathers size bytes, at most 8, lowest first: 34 12 gives 0x34 | 0x12 << 8 = 0x1234. at()
  // throws past the end, so a dataset that is too short fails the test instead of reading stray
  // memory.
  uint64_t n(size_t size) {
    uint64_t v = 0;
    for (size_t i = 0; i < size; ++i) v |= uint64_t{d.at(at + i)} << (8 * i);
    at += size;
    return v;
  }
  // Moves without a bounds check; a skip too far shows at the next read.
  void skip(size_t size) { at += size; }
  uint16_t u16() { return static_cast<uint16_t>(n(2)); }
  uint32_t u32() { return static_cast<uint32_t>(n(4)); }
  // The count byte includes the terminating zero unit, which is dropped here: "abc" arrives as 4
  // units and comes back as 3 characters. Each unit is narrowed to a char, which is enough for the
  // ASCII text these tests compare.
  std::string str() {
    const uint8_t units = static_cast<uint8_t>(n(1));
    std::string s;
    for (uint8_t i = 0; i < units; ++i) {
      const uint16_t u = u16();
      if (u) s.push_back(static_cast<char>(u));
    }
    return s;
  }
  // A 32-bit element count comes first, then that many 16-bit values.
  std::vector<uint16_t> a16() {
    std::vector<uint16_t> v(u32());
    for (auto& e : v) e = u16();
    return v;
  }
};

// A response without a data phase gives an empty vector, so callers can compare bytes without
// testing the pointer.
std::vector<uint8_t> DataOf(const Response& r) { return r.data ? ReadAll(*r.data) : std::vector<uint8_t>{}; }

// gtest builds a new fixture for each test, so sessions, faults and captured objects do not carry
// over from one to the next.
class CoreTest : public ::testing::Test {
 protected:
  // Raises the transaction id before use, so the first request carries 1. The link stays at the
  // request's default; the test of two links builds its requests itself.
  Response run(uint16_t code, std::vector<uint32_t> params = {}, std::vector<uint8_t> data = {}) {
    return camera.execute(Request{code, ++tid, std::move(params), std::move(data)});
  }
  // Must come before operations that need a session, which otherwise answer SessionNotOpen.
  void open() { ASSERT_EQ(run(op::OpenSession, {1}).code, rc::OK); }
  // The big object is 1 << 20 = 1048576 bytes, the size that the object tests below count on.
  Camera camera{simtest::SmallCameraConfig(1 << 20)};
  uint32_t tid = 0;
};

TEST(Dataset, StringsAndIntegersAreLittleEndianPtpEncoding) {
  DatasetWriter w;
  w.string("abc");
  w.string("");
  w.u16(0x1234);
  w.u32(0xA1B2C3D4);
  w.u64(0x0102030405060708ull);
  // "abc" takes a count of 4 and four 16-bit units, the last being the terminator; the empty
  // string is one zero byte with no terminator. The integers follow with their lowest byte first,
  // unpadded: 1 + 8 + 1 + 2 + 4 + 8 = 24 bytes.
  const std::vector<uint8_t> expected = {0x04, 'a', 0, 'b', 0, 'c', 0, 0, 0, 0x00, 0x34, 0x12, 0xD4, 0xC3, 0xB2,
                                         0xA1, 8, 7, 6, 5, 4, 3, 2, 1};
  EXPECT_EQ(w.data(), expected);
}

TEST(Dataset, ReaderStopsAtTheEndOfHostileData) {
  // Read little-endian, the count is 0x7FFFFFFF, with room for a single element behind it. The
  // reader has to give back an empty array and clear ok().
  const std::vector<uint8_t> count_past_end = {0xFF, 0xFF, 0xFF, 0x7F, 1, 0};
  DatasetReader a(count_past_end);
  EXPECT_TRUE(a.u16_array().empty());
  EXPECT_FALSE(a.ok());
  // Claims 200 units where one is present; what was read is dropped, not returned in part.
  const std::vector<uint8_t> string_past_end = {200, 'x', 0};
  DatasetReader b(string_past_end);
  EXPECT_EQ(b.string(), "");
  EXPECT_FALSE(b.ok());
}

TEST_F(CoreTest, DeviceInfoCarriesModelListsAndIdentity) {
  // No session is open here: device info is answered without one.
  const Response r = run(op::GetDeviceInfo);
  ASSERT_EQ(r.code, rc::OK);
  const auto d = DataOf(r);
  Cursor c{d};
  EXPECT_EQ(c.u16(), 100);  // StandardVersion
  // Vendor extension id, its version, its description and the functional mode. They are read in
  // order and not skipped by a fixed size, because the description's length varies.
  c.u32();
  c.u16();
  c.str();
  c.u16();
  const auto ops = c.a16();
  for (uint16_t code : {op::GetDeviceInfo, op::GetObject, op::SetDevicePropValue, op::VendorGetPartialObject})
    EXPECT_NE(std::find(ops.begin(), ops.end(), code), ops.end()) << std::hex << code;
  const auto events = c.a16();
  EXPECT_NE(std::find(events.begin(), events.end(), ptp::ev::ObjectAdded), events.end());
  const auto props = c.a16();
  EXPECT_NE(std::find(props.begin(), props.end(), 0x5010), props.end());
  // The capture formats and the image formats lie between the properties and the identity strings.
  c.a16();
  c.a16();
  EXPECT_EQ(c.str(), "KORVANE");
  EXPECT_EQ(c.str(), "KV0022");
  EXPECT_EQ(c.str(), "1.00");
  EXPECT_EQ(c.str(), "KV22SIM0001");
  // The cursor ends exactly at the last byte, so nothing is missing and nothing trails.
  EXPECT_EQ(c.at, d.size());
}

TEST_F(CoreTest, SessionRules) {
  EXPECT_EQ(run(op::GetStorageIDs).code, rc::SessionNotOpen);
  // Session id 0 is refused and leaves no session behind, or open() on the next line would fail.
  EXPECT_EQ(run(op::OpenSession, {0}).code, rc::InvalidParameter);
  open();
  EXPECT_EQ(run(op::OpenSession, {1}).code, rc::SessionAlreadyOpen);
  EXPECT_EQ(run(op::CloseSession).code, rc::OK);
  EXPECT_EQ(run(op::CloseSession).code, rc::SessionNotOpen);
  // The session is closed at this point, so the answer shows that an unknown operation is reported
  // as such ahead of the missing session.
  EXPECT_EQ(run(0x9999).code, rc::OperationNotSupported);
}

// Each link holds a session of its own: opening, closing or losing one leaves the other's
// session, and the live view its host runs, as they were.
TEST_F(CoreTest, EachLinkHoldsItsOwnSession) {
  // Like run(), but it sets the link and gives back only the response code.
  auto on = [&](LinkKind link, uint16_t code, std::vector<uint32_t> params = {}) {
    Request r{code, ++tid, std::move(params), {}};
    r.link = link;
    return camera.execute(r).code;
  };
  ASSERT_EQ(on(LinkKind::Usb, op::OpenSession, {1}), rc::OK);
  // Starts the live view on the USB link. The DeviceBusy expected further down is the evidence
  // that it outlived what happened on the network link.
  ASSERT_EQ(on(LinkKind::Usb, op::InitiateOpenCapture, {0, 0}), rc::OK);
  EXPECT_EQ(on(LinkKind::Network, op::GetStorageIDs), rc::SessionNotOpen);
  EXPECT_EQ(on(LinkKind::Network, op::OpenSession, {1}), rc::OK);
  EXPECT_EQ(on(LinkKind::Network, op::OpenSession, {1}), rc::SessionAlreadyOpen);
  EXPECT_EQ(on(LinkKind::Network, op::CloseSession), rc::OK);
  EXPECT_EQ(on(LinkKind::Network, op::OpenSession, {2}), rc::OK);
  // Ends session 2 without a CloseSession, as when a connection drops.
  camera.link_closed(LinkKind::Network);
  EXPECT_FALSE(camera.session_open(LinkKind::Network));
  EXPECT_EQ(on(LinkKind::Network, op::GetStorageIDs), rc::SessionNotOpen);

  EXPECT_TRUE(camera.session_open(LinkKind::Usb));
  EXPECT_EQ(on(LinkKind::Usb, op::GetStorageIDs), rc::OK);
  EXPECT_EQ(on(LinkKind::Usb, op::InitiateOpenCapture, {0, 0}), rc::DeviceBusy) << "its live view still runs";
  // The link that runs the live view takes it with it.
  camera.link_closed(LinkKind::Usb);
  // Without an argument the question is not about one link; it is false now that both sessions
  // have gone.
  EXPECT_FALSE(camera.session_open());
  ASSERT_EQ(on(LinkKind::Network, op::OpenSession, {3}), rc::OK);
  // The new session finds no live view to stop, so the one started over USB ended with its link.
  EXPECT_EQ(on(LinkKind::Network, op::TerminateOpenCapture), rc::CaptureAlreadyTerminated);
}

// The low n bytes of v, lowest first; n is at most 8. Le(4, 2) gives 04 00. A wrong n makes the
// values of the wrong length, and a negative number is cast to uint16_t first: -300 is 0xFED4,
// sent as D4 FE.
std::vector<uint8_t> Le(uint64_t v, size_t n) {
  std::vector<uint8_t> b;
  for (size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return b;
}
// Encodes with the camera's own writer, whose bytes the Dataset test above compares with a
// literal.
std::vector<uint8_t> PtpString(const std::string& s) {
  DatasetWriter w;
  w.string(s);
  return w.take();
}

TEST_F(CoreTest, SetDevicePropValueChecksTypeFormAndAccess) {
  open();
  struct Row {
    const char* what;
    uint16_t code;
    std::vector<uint8_t> data;
    uint16_t expected;
  };
  // The rows run in order on one camera, so a refused write comes after an accepted one to the
  // same property. 150 is refused because steps of 100 from -3000 reach 100 and 200 but not 150.
  // Taken as unsigned, -3100 would be 62436, so that row also checks that the value is compared
  // with its sign.
  const Row rows[] = {
      {"enumerated value", 0x5005, Le(4, 2), rc::OK},
      {"value outside the enumeration", 0x5005, Le(5, 2), rc::InvalidDevicePropValue},
      {"value too short for UINT16", 0x5005, Le(4, 1), rc::InvalidDevicePropFormat},
      {"value too long for UINT16", 0x5005, Le(4, 4), rc::InvalidDevicePropFormat},
      {"range, on a step", 0x5010, Le(static_cast<uint16_t>(-300), 2), rc::OK},
      {"range, between steps", 0x5010, Le(150, 2), rc::InvalidDevicePropValue},
      {"range, above the maximum", 0x5010, Le(3100, 2), rc::InvalidDevicePropValue},
      {"range, below the minimum (signed)", 0x5010, Le(static_cast<uint16_t>(-3100), 2), rc::InvalidDevicePropValue},
      {"read-only property", 0x5001, Le(50, 1), rc::AccessDenied},
      {"unknown property", 0x5999, Le(1, 2), rc::DevicePropNotSupported},
      {"string in its enumeration", 0x5003, PtpString("4416x2944"), rc::OK},
      {"string outside its enumeration", 0x5003, PtpString("1x1"), rc::InvalidDevicePropValue},
      {"string cut short", 0x5011, {0x05, 'a', 0}, rc::InvalidDevicePropFormat},
      {"free string", 0x5011, PtpString("20260101T000000"), rc::OK},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(run(op::SetDevicePropValue, {row.code}, row.data).code, row.expected) << row.what;
  }
  // The accepted values are still in place, so the refused writes that followed changed nothing.
  EXPECT_EQ(camera.property_value(0x5005), PropValue(int64_t{4}));
  EXPECT_EQ(camera.property_value(0x5010), PropValue(int64_t{-300}));
  EXPECT_EQ(camera.property_value(0x5003), PropValue(std::string("4416x2944")));
  // The parameter 0xFFFFFFFF asks for a reset of all properties at once; 0x5005 goes from 4 back
  // to its default of 2.
  EXPECT_EQ(run(op::ResetDevicePropValue, {0xFFFFFFFF}).code, rc::OK);
  EXPECT_EQ(camera.property_value(0x5005), PropValue(int64_t{2}));
}

TEST_F(CoreTest, PropertyDescriptionsInEachForm) {
  open();
  // INT16 range -3000..3000 step 100, current -300.
  camera.set_property_value(0x5010, int64_t{-300});
  auto d = DataOf(run(op::GetDevicePropDesc, {0x5010}));
  // In order: code 0x5010, type 3 (INT16), 1 for writable, default 0, current D4 FE = -300, form 1
  // for a range, then minimum 48 F4 = -3000, maximum B8 0B = 3000 and step 64 00 = 100.
  const std::vector<uint8_t> range = {0x10, 0x50, 0x03, 0x00, 0x01, 0x00, 0x00, 0xD4, 0xFE, 0x01,
                                      0x48, 0xF4, 0xB8, 0x0B, 0x64, 0x00};
  EXPECT_EQ(d, range);
  // String enumeration: code, 0xFFFF, GetSet, default, current, form 2, u16 count, strings.
  d = DataOf(run(op::GetDevicePropDesc, {0x5003}));
  // Bound to d itself, so this cursor is finished with before d is assigned the next description.
  Cursor c{d};
  EXPECT_EQ(c.u16(), 0x5003);
  EXPECT_EQ(c.u16(), 0xFFFF);
  EXPECT_EQ(c.n(1), 1u);
  EXPECT_EQ(c.str(), "6240x4160");
  EXPECT_EQ(c.str(), "6240x4160");
  EXPECT_EQ(c.n(1), 2u);
  EXPECT_EQ(c.u16(), 3);
  EXPECT_EQ(c.str(), "6240x4160");
  EXPECT_EQ(c.str(), "4416x2944");
  EXPECT_EQ(c.str(), "3120x2080");
  EXPECT_EQ(c.at, d.size());
  // A property without a form ends at the form byte.
  d = DataOf(run(op::GetDevicePropDesc, {0xD117}));
  // Code, type, the access byte, a default and a current value of 4 bytes each, and the form byte:
  // 14 bytes.
  EXPECT_EQ(d.size(), 2u + 2 + 1 + 4 + 4 + 1);
  EXPECT_EQ(d.back(), 0);
  // The value comes alone, without code or type, in the property's own width.
  EXPECT_EQ(DataOf(run(op::GetDevicePropValue, {0x500F})), Le(0xFFFFFFFF, 4));
  EXPECT_EQ(run(op::GetDevicePropValue, {0x5999}).code, rc::DevicePropNotSupported);
}

TEST_F(CoreTest, StoragesAndObjectsAsDatasets) {
  open();
  auto ids = DataOf(run(op::GetStorageIDs));
  Cursor c{ids};
  EXPECT_EQ(c.u32(), 2u);
  const uint32_t first = c.u32();
  auto info = DataOf(run(op::GetStorageInfo, {first}));
  Cursor s{info};
  // The fixed part of the storage dataset is 26 bytes: three 16-bit fields, two 64-bit sizes and a
  // 32-bit count of free images. The description string follows.
  s.skip(6 + 8 + 8 + 4);
  EXPECT_EQ(s.str(), "slot1");
  EXPECT_EQ(run(op::GetStorageInfo, {0x12345678}).code, rc::InvalidStorageID);

  const Response num = run(op::GetNumObjects, {ptp::kAllStorages, 0});
  ASSERT_EQ(num.params.size(), 1u);
  const auto handles = DataOf(run(op::GetObjectHandles, {ptp::kAllStorages, 0}));
  // A handle list starts with its element count, which must agree with the number GetNumObjects
  // returns as a parameter for the same filter.
  EXPECT_EQ(Cursor{handles}.u32(), num.params[0]);
  const auto jpegs = DataOf(run(op::GetObjectHandles, {ptp::kAllStorages, ptp::fmt::ExifJpeg}));
  EXPECT_EQ(Cursor{jpegs}.u32(), 2u);

  const uint32_t big = camera.big_object_handle();
  auto oi = DataOf(run(op::GetObjectInfo, {big}));
  Cursor o{oi};
  EXPECT_EQ(o.u32(), first);
  o.u16();
  o.u16();
  EXPECT_EQ(o.u32(), 1u << 20);
  // Passes over 40 bytes: the thumbnail format, seven 32-bit fields from the thumbnail's size to
  // the parent, the association type, and the association description with the sequence number.
  // The file name comes next.
  o.skip(2 + 4 * 7 + 2 + 4 * 2);
  EXPECT_EQ(o.str(), "BULK0001.BIN");
  // The vendor's operation must return the same bytes as the standard one.
  EXPECT_EQ(DataOf(run(op::VendorGetObjectInfo, {big})), oi);
  EXPECT_EQ(run(op::GetObjectInfo, {0xDEAD}).code, rc::InvalidObjectHandle);
  EXPECT_EQ(run(op::GetThumb, {big}).code, rc::NoThumbnailPresent);
}

TEST_F(CoreTest, LargeObjectIsThePatternWholeAndInPieces) {
  open();
  const Response r = run(op::GetObject, {camera.big_object_handle()});
  ASSERT_TRUE(r.data);
  ASSERT_EQ(r.data->size(), 1u << 20);
  std::vector<uint8_t> piece(5000);
  // Starts at an offset that is no round block size, so a source that ignores or rounds the offset
  // gives the wrong bytes.
  r.data->read(123457, piece);
  for (size_t i = 0; i < piece.size(); ++i) ASSERT_EQ(piece[i], PatternByte(123457 + i)) << i;
  // Distinct runs: a shifted or repeated block would show.
  EXPECT_NE(PatternByte(0), PatternByte(4096 * 251));

  // The parameters here are the handle, the offset, a zero and the length; the response's one
  // parameter is the number of bytes sent.
  const Response part = run(op::VendorGetPartialObject, {camera.big_object_handle(), 1000, 0, 300});
  ASSERT_EQ(part.params, std::vector<uint32_t>{300});
  const auto bytes = DataOf(part);
  for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], PatternByte(1000 + i));
  // Asks for 300 bytes when 10 are left: the read is cut to 10 and still answered, with the true
  // count in the parameter.
  const Response tail = run(op::VendorGetPartialObject, {camera.big_object_handle(), (1u << 20) - 10, 0, 300});
  EXPECT_EQ(tail.params, std::vector<uint32_t>{10});
  EXPECT_EQ(run(op::VendorGetPartialObject, {camera.big_object_handle(), 0, 1, 300}).code, rc::InvalidParameter);
}

TEST_F(CoreTest, CaptureMakesARealJpegAndQueuesEvents) {
  open();
  const size_t before = camera.object_handles().size();
  ASSERT_EQ(run(op::InitiateCapture, {0, 0}).code, rc::OK);
  ASSERT_EQ(camera.object_handles().size(), before + 1);
  // The new object is expected at the end of the handle list.
  const uint32_t handle = camera.object_handles().back();
  // take() removes an event from the queue, so the two calls also check the order: the object is
  // announced before the capture is complete.
  const auto added = camera.events().take();
  ASSERT_TRUE(added);
  EXPECT_EQ(added->code, ptp::ev::ObjectAdded);
  EXPECT_EQ(added->params, std::vector<uint32_t>{handle});
  EXPECT_EQ(camera.events().take()->code, ptp::ev::CaptureComplete);

  for (uint16_t code : {op::GetObject, op::GetThumb}) {
    auto jpeg = DataOf(run(code, {handle}));
    ASSERT_GT(jpeg.size(), 4u);
    // The JPEG header alone is parsed, by libjpeg-turbo, which returns 0 when it is valid. The
    // width tells the picture from its thumbnail, 64 against 16, so neither can stand in for the
    // other.
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, cs = 0;
    EXPECT_EQ(tjDecompressHeader3(tj, jpeg.data(), jpeg.size(), &w, &h, &sub, &cs), 0);
    tjDestroy(tj);
    EXPECT_EQ(w, code == op::GetObject ? 64 : 16);
  }
  EXPECT_EQ(run(op::InitiateCapture, {0, 0x3000}).code, rc::InvalidObjectFormatCode);
}

TEST_F(CoreTest, DeleteKeepsFoldersAndProtectedObjects) {
  open();
  EXPECT_EQ(run(op::DeleteObject, {0xDEAD}).code, rc::InvalidObjectHandle);
  EXPECT_EQ(run(op::DeleteObject, {2}).code, rc::AccessDenied);  // a folder with images in it
  EXPECT_EQ(run(op::DeleteObject, {ptp::kAllObjects}).code, rc::OK);
  // After the request for all objects, only folders may be left.
  for (uint32_t h : camera.object_handles()) EXPECT_EQ(camera.object(h)->info.format, ptp::fmt::Association);
}

TEST_F(CoreTest, SendObjectInfoThenSendObject) {
  open();
  // The data has nowhere to go until an object info has announced it.
  EXPECT_EQ(run(op::SendObject, {}, {1, 2, 3}).code, rc::NoValidObjectInfo);
  ObjectInfo info;
  info.format = ptp::fmt::ExifJpeg;
  info.compressed_size = 3;
  info.filename = "UPLOAD.JPG";
  // The response carries three parameters, and the third is the new object's handle, used below to
  // find what was stored. The announced size of 3 matches the three bytes sent next.
  const Response r = run(op::SendObjectInfo, {0, 0}, EncodeObjectInfo(info));
  ASSERT_EQ(r.code, rc::OK);
  ASSERT_EQ(r.params.size(), 3u);
  EXPECT_EQ(run(op::SendObject, {}, {1, 2, 3}).code, rc::OK);
  const auto stored = camera.object(r.params[2]);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->info.filename, "UPLOAD.JPG");
  EXPECT_EQ(ReadAll(*stored->content), (std::vector<uint8_t>{1, 2, 3}));
  // Two bytes are too few to hold an object info.
  EXPECT_EQ(run(op::SendObjectInfo, {0, 0}, {1, 2}).code, rc::GeneralError);
}

TEST_F(CoreTest, OpenCaptureStartsOnce) {
  open();
  EXPECT_EQ(run(op::TerminateOpenCapture, {1}).code, rc::CaptureAlreadyTerminated);
  EXPECT_EQ(run(op::InitiateOpenCapture, {0, 0}).code, rc::OK);
  EXPECT_EQ(run(op::InitiateOpenCapture, {0, 0}).code, rc::DeviceBusy);
  // Succeeds because the refused second start left the first capture running.
  EXPECT_EQ(run(op::TerminateOpenCapture, {1}).code, rc::OK);
}

TEST_F(CoreTest, CoreFaultSwitches) {
  open();
  // The fields in order are kind, operation, value and times. With times 2, two calls answer busy
  // and the third passes.
  camera.add_fault({OperationFaultKind::Busy, op::GetStorageIDs, 0, 2});
  EXPECT_EQ(run(op::GetStorageIDs).code, rc::DeviceBusy);
  EXPECT_EQ(run(op::GetStorageIDs).code, rc::DeviceBusy);
  EXPECT_EQ(run(op::GetStorageIDs).code, rc::OK);

  // Limited to one property: the reads of the others pass, and only that one's count runs down.
  camera.add_fault({.kind = OperationFaultKind::Busy, .operation = op::GetDevicePropDesc, .times = 2, .parameter = 0x5007});
  EXPECT_EQ(run(op::GetDevicePropDesc, {0x5005}).code, rc::OK);
  EXPECT_EQ(run(op::GetDevicePropDesc, {0x5007}).code, rc::DeviceBusy);
  // Same property but another operation: the fault does not apply and its count stays, so the next
  // description read is still busy.
  EXPECT_EQ(run(op::GetDevicePropValue, {0x5007}).code, rc::OK);
  EXPECT_EQ(run(op::GetDevicePropDesc, {0x5007}).code, rc::DeviceBusy);
  // Both uses are spent, and a spent fault leaves the list.
  EXPECT_TRUE(camera.pending_faults().empty());
  EXPECT_EQ(run(op::GetDevicePropDesc, {0x5007}).code, rc::OK);

  camera.add_fault({OperationFaultKind::HostileCounts, op::GetDeviceInfo, 0, 1});
  auto d = DataOf(run(op::GetDeviceInfo));
  Cursor c{d};
  // Version, extension id and extension version take 8 bytes. With the description and the mode
  // read as well, the cursor stands on the count of the operation list.
  c.skip(2 + 4 + 2);
  c.str();
  c.u16();
  EXPECT_GT(c.u32(), d.size());  // the operation list claims more than the dataset holds

  camera.add_fault({OperationFaultKind::HostileStrings, op::GetStorageInfo, 0, 1});
  d = DataOf(run(op::GetStorageInfo, {0x00010001}));
  // 26 fixed bytes, the count byte and five 16-bit units make 37.
  ASSERT_EQ(d.size(), 26u + 1 + 2 * 5);
  EXPECT_EQ(d[26], 255);  // 255 units claimed, 5 present

  // Value 3 adds three parameters to the usual one, giving 4. The fault has one use, so the next
  // call is back to 1.
  camera.add_fault({OperationFaultKind::ExtraParams, op::GetNumObjects, 3, 1});
  EXPECT_EQ(run(op::GetNumObjects, {ptp::kAllStorages, 0}).params.size(), 4u);
  EXPECT_EQ(run(op::GetNumObjects, {ptp::kAllStorages, 0}).params.size(), 1u);
  EXPECT_EQ(camera.operation_count(op::GetNumObjects), 2u);
}

TEST_F(CoreTest, BehavioursAndOperationsPlugIn) {
  open();
  // The hook sees the proposed value before it is stored, and a code other than OK becomes the
  // answer: 6 is turned away as busy, 4 goes through.
  camera.set_property_behaviour(0x5005, PropertyBehaviour{
      [](CameraState&, PropertyModel&, PropValue& v) { return v == PropValue(int64_t{6}) ? rc::DeviceBusy : rc::OK; },
      nullptr});
  EXPECT_EQ(run(op::SetDevicePropValue, {0x5005}, Le(6, 2)).code, rc::DeviceBusy);
  EXPECT_EQ(run(op::SetDevicePropValue, {0x5005}, Le(4, 2)).code, rc::OK);

  // Registers an operation with a data phase towards the camera. The handler appends the first
  // parameter to the data it received, so data 1, 2 with parameter 7 comes back as 1, 2, 7.
  camera.set_operation(0x9100, OperationSpec{DataPhase::ToCamera, true, [](OperationContext& ctx) {
                                               auto echo = ctx.request.data;
                                               echo.push_back(static_cast<uint8_t>(ctx.param(0)));
                                               return Response::Data(std::move(echo));
                                             }});
  EXPECT_EQ(camera.data_phase(0x9100), DataPhase::ToCamera);
  EXPECT_EQ(DataOf(run(0x9100, {7}, {1, 2})), (std::vector<uint8_t>{1, 2, 7}));
  EXPECT_EQ(camera.last_request()->code, 0x9100);
}

}  // namespace
