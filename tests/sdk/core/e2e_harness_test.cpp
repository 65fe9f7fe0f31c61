// The core acting for the front against the simulated camera, through the real transport libraries
// of the build: QLNPTPIP.dylib over PTP/IP on loopback and QLNPTP.dylib over the simulated USB bus.
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/camera_handle_data.h"
#include "core/command_init_exit.h"
#include "core/get_error_number.h"
#include "core/sdk_api.h"
#include "core_fixture.h"
#include "sim/camera.h"
#include "sim_fixture.h"  // FreePort
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"
#include "sim/usb/usb_ptp_device.h"
#include "sim/usb/virtual_bus.h"

namespace {
constexpr uint32_t kTimeout = 5000;
constexpr uint16_t kStatus = 0xD21C;

using qln_test::FreePort;

// The USB device side answers from a simulated camera.
sim::usb::Reply Answer(sim::Camera& camera, const sim::usb::Request& r) {
  // Copies the USB request into the simulator's own form, runs it on the camera and copies the
  // answer back, so the USB camera behaves like the network one.
  sim::Request request;
  request.code = r.code;
  request.transaction_id = r.transaction_id;
  request.params = r.params;
  request.data = r.data;
  sim::Response response = camera.execute(request);
  sim::usb::Reply reply;
  reply.code = response.code;
  reply.params = response.params;
  if (response.data) {
    std::shared_ptr<const sim::ByteSource> source = response.data;
    sim::usb::DataIn in;
    in.size = source->size();
    // The data is read piece by piece after this function has returned. Capturing the shared
    // pointer by value keeps the source alive until then.
    in.fill = [source](uint64_t offset, std::span<uint8_t> out) { source->read(offset, out); };
    reply.data = std::move(in);
  }
  return reply;
}

// Adds the status property that the core consults after certain failures, with a starting value
// chosen by the test.
void AddStatusProperty(sim::Camera& camera, int64_t value) {
  camera.with_state([value](sim::CameraState& s) {
    s.properties.add(sim::PropertyModel::Integer(kStatus, sim::ptp::DataType::UInt16, true, value));
    return 0;
  });
}

// Reads one property and the storage ids: the trivial command of the harness.
class ReadBatteryCommand : public CCommand {
 public:
  explicit ReadBatteryCommand(ZSDK_CameraHandle h) : CCommand(0x4101, h) {}
  NsSDK::SDKErr CommandExec(CSDKAPI&, CPTPCommand& ptp) override {
    GetDevicePropInt(0x5001, QLN_PTP_DATA_TYPE_UINT8, &battery);
    GetStorageIDs(ptp, storages);
    return 0;
  }
  // Starts at -1, which is no battery level, so a read that never stored anything cannot pass for
  // a result.
  long battery = -1;
  std::vector<uint32_t> storages;
};

// Runs two simulated cameras, one behind a PTP/IP server with discovery and one on a virtual USB
// bus. The real libraries find them through environment variables, which therefore have to be set
// before the init command starts them.
class CoreEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreStatics();
    ::setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 1);
    ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
    ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "1000", 1);
    // A port nobody answers on, until the discovery responder has bound its own.
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(FreePort(SOCK_DGRAM)).c_str(), 1);
    ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(FreePort(SOCK_STREAM)).c_str(), 1);
    ::setenv("CAPDECK_USB_TIMEOUT_MS", "3000", 1);

    networkCamera = std::make_unique<sim::Camera>();
    // Port 0 lets the system pick a free one. The number is known only after start, so the
    // variable with the port is set afterwards.
    server = std::make_unique<sim::PtpIpServer>(*networkCamera, sim::PtpIpSettings{.port = 0});
    ASSERT_TRUE(server->start()) << server->error();
    ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server->port()).c_str(), 1);
    discovery = std::make_unique<sim::DiscoveryResponder>(*networkCamera, sim::FreePortDiscoverySettings());
    ASSERT_TRUE(discovery->start()) << discovery->error();
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery->port()).c_str(), 1);

    // mkdtemp writes the final name into its argument, so this has to be a writable array and not
    // a literal.
    char dir[] = "/tmp/sdkcore-e2e-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    busDir = dir;
    usbCamera = std::make_unique<sim::Camera>();
    bus = std::make_unique<sim::usb::VirtualBus>(busDir + "/bus");
    sim::usb::Identity id{0x2F7E, 0x02BF, 0x14100000, "KV0022", "SN-USB-1", 512};
    // The device callback keeps this plain pointer, so the camera must outlive the bus.
    sim::Camera* cam = usbCamera.get();
    bus->attach(std::make_shared<sim::usb::UsbPtpDevice>(id, [cam](const sim::usb::Request& r) { return Answer(*cam, r); }));
    ::setenv("CAPDECK_USB_SIMLINK", bus->path().c_str(), 1);

    // By now both cameras can be reached and all variables are set.
    sdk = CSDKAPI::InitInstance();
    TestInitExit init(0x1001);
    ASSERT_EQ(sdk->API_InitExit(init), 0);
    sdk->SetPreProcess(new CCameraCommandApiPreProcess);
  }

  // Works from the core outwards: sessions are closed while the libraries are still loaded, then
  // the exit command runs, and the simulated bus, discovery and server go last, so that closing
  // still finds a camera that answers.
  void TearDown() override {
    for (auto& data : cameras) {
      if (data->m_hSession) sdk->GetPTPCommand().CloseSession(data->m_hSession, kTimeout);
    }
    CSDKAPI::DetachHandle(sdk);
    cameras.clear();
    CCameraPropertyList::JoinSDKCloseThread();
    TestInitExit exit(0x1002);
    if (sdk) sdk->API_InitExit(exit);
    ResetCoreStatics();
    ::unsetenv("CAPDECK_USB_SIMLINK");
    bus.reset();
    if (discovery) discovery->stop();
    if (server) server->stop();
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // disturb teardown.
    std::error_code ec;
    std::filesystem::remove_all(busDir, ec);
  }

  // The bits choose the transports: 0x10 is the network alone and 0x11 is both. The address list
  // confines the network search to the loopback address held in the fixture.
  std::vector<const void*> Enumerate(uint64_t bits) {
    CPTPCommand& ptp = sdk->GetPTPCommand();
    ptp.SetEnumTransports(bits);
    _QLN_WIFI_ENUM request{};
    request.addressList = addressList;
    request.enumModeFlags = QLN_ENUM_MODE_ADDRESS_LIST;
    std::vector<const void*> devices;
    EXPECT_EQ(ptp.EnumDevice(&request, sizeof request, devices, kTimeout), 0u);
    return devices;
  }

  // Opens the device and registers its handle data as the front does.
  CCameraHandleData* Open(const void* device) {
    auto data = std::make_unique<CCameraHandleData>();
    EXPECT_TRUE(data->Initialize());
    data->m_hDevice = device;
    EXPECT_EQ(sdk->GetPTPCommand().OpenSession(device, &data->m_hSession, kTimeout), 0u);
    // Without a session the handle data is destroyed here and never attached.
    if (!data->m_hSession) return nullptr;
    CSDKAPI::AttachHandle(data->GetCameraHandle(), sdk);
    // The fixture owns the handle data. The returned pointer stays valid when the vector grows,
    // since the vector moves the owning pointers and not the objects.
    cameras.push_back(std::move(data));
    return cameras.back().get();
  }

  // Transport 0 is USB and 1 is the network. Each call enumerates anew and returns null if no
  // device of that type is found.
  const void* DeviceOf(int transport) {
    for (const void* d : Enumerate(0x11))
      if (sdk->GetPTPCommand().GetPTPTypeWithDeviceHandle(d) == transport) return d;
    return nullptr;
  }

  char addressList[16] = "127.0.0.1";
  std::string busDir;
  // Members are destroyed in reverse order, so the cameras, declared before the server, discovery
  // and bus that refer to them, go after those.
  std::unique_ptr<sim::Camera> networkCamera, usbCamera;
  std::unique_ptr<sim::PtpIpServer> server;
  std::unique_ptr<sim::DiscoveryResponder> discovery;
  std::unique_ptr<sim::usb::VirtualBus> bus;
  CSDKAPI* sdk = nullptr;
  std::vector<std::unique_ptr<CCameraHandleData>> cameras;
};
}  // namespace

TEST_F(CoreEndToEnd, EnumeratesTheCameraOnBothTransports) {
  const std::vector<const void*> devices = Enumerate(0x11);
  int usb = 0, network = 0;
  for (const void* d : devices) {
    const int type = sdk->GetPTPCommand().GetPTPTypeWithDeviceHandle(d);
    // The comparison adds 1 or 0, which makes this a count of devices per transport.
    usb += type == 0;
    network += type == 1;
  }
  EXPECT_EQ(usb, 1);
  EXPECT_EQ(network, 1);
  EXPECT_EQ(Enumerate(0x10).size(), 1u) << "the network transport alone";
}

TEST_F(CoreEndToEnd, RunsACommandThroughThePipelineOnEachTransport) {
  // Takes the network first, then USB, with the same command and the same expected values on both.
  for (int transport : {1, 0}) {
    const void* device = DeviceOf(transport);
    ASSERT_NE(device, nullptr) << transport;
    CCameraHandleData* data = Open(device);
    ASSERT_NE(data, nullptr) << transport;
    ReadBatteryCommand command(data->GetCameraHandle());
    EXPECT_EQ(sdk->API_CommandExec(command), 0) << transport;
    EXPECT_EQ(command.battery, 80);
    EXPECT_FALSE(command.storages.empty());
    EXPECT_EQ(sdk->GetPTPCommand().CloseSession(data->m_hSession, kTimeout), 0u);
    // Marks the session as closed, or teardown would close it a second time.
    data->m_hSession = nullptr;
  }
}

TEST_F(CoreEndToEnd, OpensASessionTheCameraCallsAlreadyOpen) {
  const void* device = DeviceOf(1);
  ASSERT_NE(device, nullptr);
  bool answered = false;
  networkCamera->set_operation(sim::ptp::op::OpenSession,
                               {sim::DataPhase::None, false, [&answered](sim::OperationContext& c) {
                                  // Marks the session open on the camera's side, so its state
                                  // agrees with the answer and the command that follows finds a
                                  // session.
                                  c.state.session(c.request.link).open = true;
                                  if (!answered) {
                                    answered = true;
                                    // 0x201E is PTP's "session already open". It is sent once, and
                                    // any later attempt gets OK. Opening must still report 0 to
                                    // the caller.
                                    return sim::Response::Code(0x201E);
                                  }
                                  return sim::Response::Code(sim::ptp::rc::OK);
                                }});
  CCameraHandleData* data = Open(device);
  ASSERT_NE(data, nullptr);
  ReadBatteryCommand command(data->GetCameraHandle());
  EXPECT_EQ(sdk->API_CommandExec(command), 0);
}

TEST_F(CoreEndToEnd, CameraStatusExplainsAFailureAndIsReset) {
  // Status 3 must be in place before the command fails, because the core reads it to explain the
  // failure.
  AddStatusProperty(*networkCamera, 3);
  CCameraHandleData* data = Open(DeviceOf(1));
  ASSERT_NE(data, nullptr);
  ScriptedCommand failing(data->GetCameraHandle(), 36);  // a PTP code the table leaves to the camera
  EXPECT_EQ(sdk->API_CommandExec(failing), -1);
  long api = 0, number = 0;
  // The error is looked up by camera handle: 0x4001 is the scripted command's own number, and
  // 0x1005 comes from the camera's status rather than from the returned 36.
  EXPECT_EQ(CGetErrorNumber::GetErrorNumber(data->GetCameraHandle(), &api, &number), 0);
  EXPECT_EQ(api, 0x4001);
  EXPECT_EQ(number, 0x1005);
  // The core has written 0 back, so an old status cannot explain a later failure.
  EXPECT_EQ(networkCamera->property_value(kStatus), sim::PropValue(int64_t{0}));
}

TEST_F(CoreEndToEnd, FailedSessionSendsNothingMore) {
  CCameraHandleData* data = Open(DeviceOf(1));
  ASSERT_NE(data, nullptr);
  networkCamera->set_operation(sim::ptp::op::GetObjectInfo, {sim::DataPhase::FromCamera, true, [](sim::OperationContext&) {
                                 return sim::Response::Code(0xA005);  // a code no table knows: 25
                               }});
  CPTPCommand& ptp = sdk->GetPTPCommand();
  _QLN_PTP_OBJECT_INFO info;
  EXPECT_EQ(ptp.GetObjectInfo(data->m_hSession, 1, &info, kTimeout), 25u);
  // Taken after the first failure, which did reach the camera. The repeated call must return the
  // same 25, and the command must fail, without raising this count.
  const uint64_t transactions = networkCamera->transaction_count();
  EXPECT_EQ(ptp.GetObjectInfo(data->m_hSession, 1, &info, kTimeout), 25u);
  ReadBatteryCommand command(data->GetCameraHandle());
  // The command's own body returns 0 at its end, so the -1 shows that the failed session is
  // reported regardless.
  EXPECT_EQ(sdk->API_CommandExec(command), -1);
  EXPECT_EQ(networkCamera->transaction_count(), transactions) << "no traffic on a failed session";
}

TEST_F(CoreEndToEnd, RegistersTheCamerasImagesWithoutDeletingAnything) {
  CCameraHandleData* data = Open(DeviceOf(1));
  ASSERT_NE(data, nullptr);
  int added = 0;
  std::vector<int> kinds;
  EXPECT_EQ(CCameraHandleData::AddImageObj(data->GetCameraHandle(), &added, kinds), 0u);
  EXPECT_GT(added, 0);
  // The queue was empty before, so its size must equal the number reported as added.
  EXPECT_EQ(data->GetImageObjQueSize(), added);
  EXPECT_EQ(networkCamera->operation_count(sim::ptp::op::DeleteObject), 0u);
  // Starts at -1 so that the 0 checked below has to come from the call. The second pass finds the
  // same images and registers none twice.
  int again = -1;
  EXPECT_EQ(CCameraHandleData::AddImageObj(data->GetCameraHandle(), &again, kinds), 0u);
  EXPECT_EQ(again, 0);
}
