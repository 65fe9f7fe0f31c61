// The PTP command layer over the fake transports: enumeration, sessions, the failed-session rule.
#include "core_fixture.h"

namespace {
// Drives the PTP command object of an SDK instance against fake USB and IP transports, whose
// fields script the failures and count the calls. Enumeration comes first, because OpenSession
// accepts only device handles that were enumerated. Results are SDK error numbers, not the PTP
// codes the camera sent, and some errors mark a session as failed so that later calls end without
// traffic.
class PtpCommand : public CoreFixture {
 protected:
  CPTPCommand& ptp() { return sdk->GetPTPCommand(); }
  // Sets the transport selection anew on each call and expects success even when a transport is
  // scripted to fail, so callers judge by the devices returned.
  std::vector<const void*> Enumerate(uint64_t bits) {
    ptp().SetEnumTransports(bits);
    std::vector<const void*> out;
    _QLN_WIFI_ENUM request{};
    EXPECT_EQ(ptp().EnumDevice(&request, sizeof request, out, 500), 0u);
    return out;
  }
};
}  // namespace

TEST_F(PtpCommand, EnumerationSearchesTheSelectedTransports) {
  usb->deviceCount = 2;
  ip->deviceCount = 1;
  struct Row {
    uint64_t bits;
    size_t usbDevices, ipDevices;
  };
  // Bit 0x1 selects USB and 0x10 selects IP: with two USB devices and one IP device, 0x11 finds
  // three and 0x0 finds none without being an error.
  for (const Row& r : {Row{0x1, 2, 0}, Row{0x10, 0, 1}, Row{0x11, 2, 1}, Row{0x0, 0, 0}}) {
    const std::vector<const void*> found = Enumerate(r.bits);
    ASSERT_EQ(found.size(), r.usbDevices + r.ipDevices) << r.bits;
    size_t u = 0, n = 0;
    // Devices are sorted by their recorded type, 0 for USB, so the test does not depend on the
    // order in which transports are searched.
    for (const void* d : found) (ptp().GetPTPTypeWithDeviceHandle(d) == 0 ? u : n)++;
    EXPECT_EQ(u, r.usbDevices);
    EXPECT_EQ(n, r.ipDevices);
  }
  EXPECT_EQ(ptp().GetPTPTypeWithDeviceHandle(reinterpret_cast<const void*>(0x7777)), 2);
}

TEST_F(PtpCommand, AFailingTransportStillDeliversTheOther) {
  usb->deviceCount = -1;  // the USB library fails its enumeration
  ip->deviceCount = 2;
  EXPECT_EQ(Enumerate(0x11).size(), 2u);
}

TEST_F(PtpCommand, SessionAlreadyOpenIsClosedAndOpenedOnceMore) {
  // The first open is answered as busy; the layer closes that session and opens again, which makes
  // two opens and one close.
  usb->openSessionBusy = 1;
  const std::vector<const void*> found = Enumerate(0x1);
  ASSERT_EQ(found.size(), 1u);
  const void* session = nullptr;
  EXPECT_EQ(ptp().OpenSession(found[0], &session, 1000), 0u);
  EXPECT_NE(session, nullptr);
  EXPECT_EQ(usb->openSessionCalls, 2);
  EXPECT_EQ(usb->closeSessionCalls, 1);
  EXPECT_EQ(ptp().GetPTPType(), 0);
  EXPECT_EQ(ptp().CloseSession(session, 1000), 0u);
}

TEST_F(PtpCommand, SessionThatStaysBusyFailsAndIsClosed) {
  // Busy twice outlasts the single retry. The out session starts non-null to show that failure
  // clears it.
  usb->openSessionBusy = 2;
  const std::vector<const void*> found = Enumerate(0x1);
  const void* session = reinterpret_cast<const void*>(1);
  EXPECT_EQ(ptp().OpenSession(found[0], &session, 1000), 64u);  // 0x201E
  EXPECT_EQ(session, nullptr);
  EXPECT_EQ(usb->closeCalls, 1);
}

TEST_F(PtpCommand, ArgumentChecks) {
  const void* session = nullptr;
  EXPECT_EQ(ptp().OpenSession(nullptr, &session, 0), 22u);
  EXPECT_EQ(ptp().OpenSession(reinterpret_cast<const void*>(0x7777), &session, 0), 22u) << "not enumerated";
  // The missing out pointer is reported before the unknown device, so this gives 3 where the line
  // above gives 22.
  EXPECT_EQ(ptp().OpenSession(reinterpret_cast<const void*>(0x7777), nullptr, 0), 3u);
  EXPECT_EQ(ptp().CloseSession(nullptr, 0), 6u);
  // The address of a local stands in for a session: it is non-null but was never opened, so the
  // argument checks have to answer before the session is used.
  EXPECT_EQ(ptp().GetObjectInfo(&session, 0, nullptr, 0), 22u);
  for (uint32_t type : {0u, 7u, 0xFFFEu})
    EXPECT_EQ(ptp().SetDeviceProperty(&session, 0x5001, static_cast<QLN_PTP_DATA_TYPE>(type), 1, 0), 5u) << type;
  EXPECT_EQ(ptp().SetDeviceProperty(&session, 0x5001, QLN_PTP_DATA_TYPE_STRING, 0, 0), 3u);
  EXPECT_EQ(ptp().GetDeviceInfo(reinterpret_cast<const void*>(0x7777), nullptr, 0), 3u);
  _QLN_DEVICEINFO info;
  EXPECT_EQ(ptp().GetDeviceInfo(reinterpret_cast<const void*>(0x7777), &info, 0), 19u) << "unrecorded device: -1";
}

TEST_F(PtpCommand, FailedSessionShortCircuitsWithoutTraffic) {
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  const void* s = camera->m_hSession;
  usb->failPtpWith = 0x2001;  // unknown to the table: 25, the session fails for good
  _QLN_PTP_OBJECT_INFO info;
  EXPECT_EQ(ptp().GetObjectInfo(s, 5, &info, 100), 25u);
  EXPECT_TRUE(ptp().IsFailedSession(s));
  // The fake would now succeed, so a further 25 can only come from the remembered failure.
  usb->failPtpWith = 0;
  const int traffic = usb->ptpCalls;
  EXPECT_EQ(ptp().GetObjectInfo(s, 5, &info, 100), 25u);
  uint32_t ids[4], count = 4;
  EXPECT_EQ(ptp().GetStorageIDs(s, ids, &count, 100), 25u);
  EXPECT_EQ(ptp().SetDeviceProperty(s, 0x5001, QLN_PTP_DATA_TYPE_UINT16, 1, 100), 25u);
  EXPECT_EQ(usb->ptpCalls, traffic) << "no traffic on a failed session";
  _QLN_PTP_STORAGE_INFO storage;
  EXPECT_EQ(ptp().GetStorageInfo(s, 1, &storage, 100), 0u) << "storage info still asks the camera";
  uint8_t buffer[4];
  uint32_t size = 4;
  EXPECT_EQ(ptp().GetThumb(s, 5, &size, buffer, 100), 0u);
  // Only the storage info and thumbnail calls reached the camera; the three refused calls before
  // them added nothing.
  EXPECT_EQ(usb->ptpCalls, traffic + 2);
}

TEST_F(PtpCommand, TimeOutErrorDoesNotFailTheSession) {
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  // Unlike the 25 above, a time-out may pass, so the error is returned but the session stays
  // usable.
  usb->failPtpWith = 4;  // time-out: SDK error 26
  uint32_t count = 0;
  EXPECT_EQ(ptp().GetNumObjects(camera->m_hSession, 1, 0, &count, 100), 26u);
  EXPECT_FALSE(ptp().IsFailedSession(camera->m_hSession));
}

TEST_F(PtpCommand, IntegerRangeDescription) {
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  usb->props[0x5007] = 22;
  // The count goes in as the room in values, 8, and comes back as the entries filled. For a range
  // these are the minimum 1 and the maximum 22, while the step has its own out value.
  uint32_t values[8] = {}, count = 8, step = 0;
  QLN_PTP_DATA_TYPE type = QLN_PTP_DATA_TYPE_UINT16;
  QLN_PTP_PROP_GET_SET access{};
  QLN_PTP_PROP_FORM_FLAG form{};
  EXPECT_EQ(ptp().GetDevicePropertyDesc(camera->m_hSession, 0x5007, type, access,
                                        reinterpret_cast<GET_DEVICE_PROP_DATA>(values), &count, &form, &step, 100),
            0u);
  EXPECT_EQ(form, QLN_PTP_FORM_RANGE);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(values[0], 1u);
  EXPECT_EQ(values[1], 22u);
  EXPECT_EQ(step, 1u);
}

TEST_F(PtpCommand, FinalizeTwiceRefusesTheSecond) {
  EXPECT_EQ(ptp().Finalize(), 0u);
  EXPECT_EQ(ptp().Finalize(), 2u);
  // The static flag outlives the instance's own state, so it is cleared before Initialize brings
  // the layer up again for whatever runs after the test body.
  CSDKAPI::st_bPTPInitialized = false;
  EXPECT_EQ(ptp().Initialize(sdk->GetErrorNumberObj(), false), 0u);
}
