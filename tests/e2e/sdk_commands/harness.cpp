/*
 * Brings up a simulated camera and the SDK in one process, connects them over loopback, and gives
 * tests a way to run commands on the open session. The constructor starts the simulator's servers,
 * publishes their ports through environment variables and only then creates the SDK instance,
 * because the ports are known only once the servers run. It goes on to enumerate, open the
 * session, attach the handle and start polling, which fills the image queue from another thread. A
 * failed step leaves its reason in failure_ and ends the constructor, and the destructor takes
 * down whatever had been set up.
 */
#include "harness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "core/command_init_exit.h"
#include "core/get_error_number.h"
#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/request_pipeline.h"
#include "free_port.h"
#include "image/camera_state.h"

namespace e2e {
namespace {

// Serves for start and shutdown alike. The base class is built from the constructor argument,
// since init_ has no value yet at that point.
class HarnessInit : public CCommandInitExit {
 public:
  explicit HarnessInit(bool init) : CCommandInitExit(init ? 0x1001 : 0x1002), init_(init) {}
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override {
    // The error is kept in the object as well, because the harness reads it after API_InitExit to
    // build its failure message.
    err = init_ ? Init_SDK(sdk, ptp) : Exit_SDK(sdk, ptp);
    return err;
  }
  NsSDK::SDKErr err = 0;
  CGetErrorNumber* CreateGetErrorNumberObj() override { return new CCameraGetErrorNumber(); }

 private:
  bool init_;
};

// A TCP port nobody listens on now, for the notify listener of the transport.
uint16_t FreePort() { return sim::FreeLoopbackPort(SOCK_STREAM); }

void SetEnv(const char* name, unsigned value) { setenv(name, std::to_string(value).c_str(), 1); }

}  // namespace

// Without sample pictures or the large object, the pictures a test counts are the ones it made
// itself.
sim::CameraConfig EmptyCardConfig() {
  sim::CameraConfig config = sim::DefaultConfig();
  config.sample_images = 0;
  config.big_object_bytes = 0;
  return config;
}

CommandsHarness::CommandsHarness(sim::commands::Settings settings, sim::CameraConfig config) {
  camera_ = std::make_unique<sim::Camera>(std::move(config));
  behaviours_ = sim::commands::CommandBehaviours::Install(*camera_, settings);

  setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
  // The wait ends at the first notify; the window only bounds a camera slow to answer on a loaded machine.
  SetEnv("CAPDECK_NOTIFY_WINDOW_MS", 15000);
  SetEnv("CAPDECK_NOTIFY_PORT", FreePort());
  sim::PtpIpSettings ptpip;
  // Port 0 lets the system choose a free one; server_->port() gives the real number after the
  // start.
  ptpip.port = 0;
  server_ = std::make_unique<sim::PtpIpServer>(*camera_, ptpip);
  if (!server_->start()) {
    Fail("the simulated camera's PTP/IP server did not start");
    return;
  }
  SetEnv("CAPDECK_PTPIP_PORT", server_->port());
  sim::DiscoverySettings disc;
  disc.discovery_port = 0;
  disc.notify_port = qln::NotifyPort();
  discovery_ = std::make_unique<sim::DiscoveryResponder>(*camera_, disc);
  if (!discovery_->start()) {
    Fail("the simulated camera's discovery responder did not start");
    return;
  }
  SetEnv("CAPDECK_DISCOVERY_PORT", discovery_->port());

  sdk_ = CSDKAPI::InitInstance();
  HarnessInit init(true);
  if (sdk_->API_InitExit(init) != 0) {
    Fail("the SDK did not start: error " + std::to_string(init.err));
    return;
  }

  CPTPCommand& ptp = sdk_->GetPTPCommand();
  ptp.SetEnumTransports(CPTPCommand::ENUM_TRANSPORT_NETWORK);
  _QLN_WIFI_ENUM request{};
  char addresses[] = "127.0.0.1";
  request.addressList = addresses;
  request.enumModeFlags = QLN_ENUM_MODE_ADDRESS_LIST;
  std::vector<const void*> devices;
  // A call that succeeds but lists nothing counts as a failure too, as devices.front() below needs
  // an entry.
  if (ptp.EnumDevice(&request, sizeof request, devices, 15000) != 0 || devices.empty()) {
    Fail("the enumeration found no camera at 127.0.0.1");
    return;
  }

  data_ = new CCameraHandleData();
  data_->Initialize();
  if (ptp.OpenSession(devices.front(), &session_, 15000) != 0) {
    Fail("the session did not open");
    return;
  }
  data_->m_hDevice = devices.front();
  data_->m_hSession = session_;
  handle_ = data_->GetCameraHandle();
  // The handle is attached before polling starts, since the polling works through it.
  CSDKAPI::AttachHandle(handle_, sdk_);
  // The only place where ok_ can become true, so it vouches for all the steps above.
  ok_ = data_->m_PropList.StartCheckPropList(handle_);
  failure_ = ok_ ? "" : "the property polling did not start";
}

void CommandsHarness::Fail(std::string step) { failure_ = std::move(step); }

// The order matters: polling stops first because it uses the session and data_, and the session is
// closed while the simulator can still answer. Members still null after an early failure are
// skipped.
CommandsHarness::~CommandsHarness() {
  StopPolling();
  clockScope_.reset();
  if (sdk_) {
    if (session_) sdk_->GetPTPCommand().CloseSession(session_, 5000);
    if (handle_) CSDKAPI::DetachHandle(sdk_);
    delete data_;
    HarnessInit exit(false);
    sdk_->API_InitExit(exit);
    CSDKAPI::ExitInstance();
  }
  if (discovery_) discovery_->stop();
  if (server_) server_->stop();
}

void CommandsHarness::StopPolling() {
  if (data_) data_->m_PropList.StopCheckPropList();
}

// The scope refers to clock_, which is declared before it in the class and is therefore destroyed
// after it.
void CommandsHarness::UseVirtualClock() { clockScope_ = std::make_unique<port::ScopedClock>(clock_); }

// Gives the raw error where Pipeline() gives 0 or -1. A failed bind returns 1, a failed parameter
// check skips the work, and a thrown SDK error is turned into its code. The API lock is held over
// check and work.
NsSDK::SDKErr CommandsHarness::Exec(CCommand& command) {
  if (command.InitializeCommonAPI(nullptr) != 0) return 1;
  ApiLockScope lock(sdk_->GetApiLock());
  try {
    NsSDK::SDKErr e = command.CheckParameter();
    if (e == 0) e = command.CommandExec(*sdk_, sdk_->GetPTPCommand());
    return e;
  } catch (const NsSDK::SDKErrException& e) {
    return e.err;
  }
}

int CommandsHarness::Pipeline(CCommand& command) { return sdk_->API_CommandExec(command); }

std::vector<uint32_t> CommandsHarness::PicturesOnCamera() {
  std::vector<uint32_t> pictures;
  for (uint32_t object : camera_->object_handles()) {
    const auto stored = camera_->object(object);
    if (stored && stored->content) pictures.push_back(object);
  }
  return pictures;
}

bool CommandsHarness::WaitForQueuedImages(int n, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    {
      // The inner block releases the lock before the sleep, so the polling thread can add objects
      // meanwhile.
      commands::ImageObjectLock lock(*data_);
      if (data_->GetImageObjQueSize() >= n) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace e2e
