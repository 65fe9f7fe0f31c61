// Release, new image, read and delete through ZAMOAPI.bundle and KV0022API against the simulated
// camera, on the network and on USB.
#include <dlfcn.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "command_behaviours.h"
#include "front_app.h"
#include "model_list.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"
#include "sim_fixture.h"

namespace {

#pragma pack(push, 1)
struct ImageInformation {
  char fileName[32];
  long format, dataSize, imageHeight, imageWidth, bitDepth, thumbnailSize, objectHandle;
};
#pragma pack(pop)
static_assert(sizeof(ImageInformation) == 88);

std::string ModelNameFor(const std::string& module) {
  std::ifstream in(CAPDECK_ZSDK_MODEL_LIST);
  std::stringstream text;
  text << in.rdbuf();
  if (auto pairs = zsdkdat::ParseModelList(text.str(), nullptr))
    for (const auto& p : *pairs)
      if (p.module_name == module) return p.reported_name;
  return {};
}

struct Exports {
  long (*Release)(Handle, long, long*, long*);
  long (*ReleaseEx)(Handle, long, long*, long*);
  long (*CapRelease)(Handle, long*, long*);
  long (*GetBufferCapacity)(Handle, long*, long*);
  long (*ReadImageInfo)(Handle, ImageInformation*);
  long (*ReadImage)(Handle, unsigned char*, long);
  long (*ReadPreview)(Handle, unsigned char*, long);
  long (*DeleteImage)(Handle);
  long (*GetChangedProperty)(Handle, void*);
};

enum class Link { Network, Usb };

class MainRoad : public ::testing::TestWithParam<Link> {
 protected:
  void SetUp() override {
    const std::string model = ModelNameFor("KV0022");
    ASSERT_FALSE(model.empty());
    ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
    ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(qln_test::FreePort(SOCK_DGRAM)).c_str(), 1);
    ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(qln_test::FreePort(SOCK_STREAM)).c_str(), 1);
    sim::CameraConfig config = sim::DefaultConfig();
    config.model = model;
    config.name = model;
    config.big_object_bytes = 0;
    for (uint16_t code : {0xD040, 0xD17B, 0xD21C, 0xD201, 0xD037})
      config.properties.push_back(sim::PropertyModel::Integer(code, code == 0xD040 ? sim::ptp::DataType::UInt32
                                                                                   : sim::ptp::DataType::UInt16, true, 0));
    config.properties.push_back(sim::PropertyModel::Integer(0x500A, sim::ptp::DataType::UInt16, true, 0x8001)
                                    .Enumeration({int64_t{1}, int64_t{0x8001}}));
    config.properties.push_back(sim::PropertyModel::Integer(0xD039, sim::ptp::DataType::UInt32, true, 0));
    camera_ = std::make_unique<sim::Camera>(config);
    behaviours_ = sim::commands::CommandBehaviours::Install(*camera_);
    // An empty card: the only pictures are the ones the tests take.
    camera_->with_state([](sim::CameraState& state) {
      for (uint32_t id : state.objects.storage_ids())
        for (uint32_t h : state.objects.handles(id, 0, 0)) state.objects.remove(h);
      return 0;
    });
    app_ = std::make_unique<FrontApp>(
        std::vector<std::string>{"ZAMOAPI.bundle", "QLNPTP.dylib", "QLNPTPIP.dylib", "ZSDK.DAT", "KV0022API.bundle"});
    if (GetParam() == Link::Network) {
      sim::PtpIpSettings ptpip;
      ptpip.port = 0;
      server_ = std::make_unique<sim::PtpIpServer>(*camera_, ptpip);
      ASSERT_TRUE(server_->start()) << server_->error();
      ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server_->port()).c_str(), 1);
      discovery_ = std::make_unique<sim::DiscoveryResponder>(*camera_, sim::DiscoverySettings{});
      ASSERT_TRUE(discovery_->start()) << discovery_->error();
      ::unsetenv("CAPDECK_USB_SIMLINK");
    } else {
      bus_ = std::make_unique<sim::usb::VirtualBus>((app_->Root() / "usb-bus").string());
      ASSERT_TRUE(bus_->listening());
      ::setenv("CAPDECK_USB_SIMLINK", bus_->path().c_str(), 1);
      usb_device_ = sim::usb::MakeUsbCamera(*camera_);
      bus_->attach(usb_device_);
    }
    ASSERT_TRUE(app_->Load(api_));
    Bind();
    ASSERT_EQ(api_.Init(nullptr), 0);
    long count = 0;
    if (GetParam() == Link::Network)
      ASSERT_EQ(api_.Detect(0x20, const_cast<char*>("127.0.0.1"), nullptr, &count), 0);
    else
      ASSERT_EQ(api_.Detect(0x01, nullptr, nullptr, &count), 0);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(api_.Open(0, &handle_, nullptr, 0), 0) << LastError(api_);
  }

  void Bind() {
    auto bind = [&](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(::dlsym(app_->Library(), name));
      ASSERT_NE(slot, nullptr) << name;
    };
    bind(x_.Release, "ZSDK_Release");
    bind(x_.ReleaseEx, "ZSDK_ReleaseEx");
    bind(x_.CapRelease, "ZSDK_CapRelease");
    bind(x_.GetBufferCapacity, "ZSDK_GetBufferCapacity");
    bind(x_.ReadImageInfo, "ZSDK_ReadImageInfo");
    bind(x_.ReadImage, "ZSDK_ReadImage");
    bind(x_.ReadPreview, "ZSDK_ReadPreview");
    bind(x_.DeleteImage, "ZSDK_DeleteImage");
    bind(x_.GetChangedProperty, "ZSDK_GetChangedProperty");
  }

  void TearDown() override {
    if (handle_) api_.Close(handle_);
    if (app_) api_.Exit();
    if (discovery_) discovery_->stop();
    if (server_) server_->stop();
    bus_.reset();
  }

  // Asks for the shooting buffer until the new picture is queued (the camera takes a moment).
  long WaitForQueuedImages(long wanted) {
    long shot = 0, total = 0;
    for (int i = 0; i < 100 && shot < wanted; ++i) {
      EXPECT_EQ(x_.GetBufferCapacity(handle_, &shot, &total), 0) << LastError(api_, handle_);
      if (shot < wanted) ::usleep(20000);
    }
    return shot;
  }

  size_t CameraObjects() {
    size_t n = 0;
    camera_->with_state([&](sim::CameraState& state) {
      for (uint32_t id : state.objects.storage_ids()) n += state.objects.handles(id, 0, 0).size();
      return 0;
    });
    return n;
  }

  std::unique_ptr<sim::Camera> camera_;
  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  std::unique_ptr<sim::PtpIpServer> server_;
  std::unique_ptr<sim::DiscoveryResponder> discovery_;
  std::unique_ptr<sim::usb::VirtualBus> bus_;
  std::shared_ptr<sim::usb::UsbPtpDevice> usb_device_;
  std::unique_ptr<FrontApp> app_;
  FrontApi api_{};
  Exports x_{};
  Handle handle_ = nullptr;
};

TEST_P(MainRoad, FullPressThenTheNewImageIsReadWholeAndDeletedAfterTheRead) {
  const size_t before = CameraObjects();
  long shotOpt = -1, af = -1;
  ASSERT_EQ(x_.Release(handle_, 0x0104, &shotOpt, &af), 0) << LastError(api_, handle_);
  EXPECT_EQ(shotOpt, 1);
  EXPECT_EQ(af, 1);  // focused
  const auto codes = behaviours_->counters().captureCodes;
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[codes.size() - 2], 0x200);  // half press, then the full press
  EXPECT_EQ(codes.back(), 0x304);

  ASSERT_EQ(WaitForQueuedImages(1), 1);
  ImageInformation info{};
  ASSERT_EQ(x_.ReadImageInfo(handle_, &info), 0) << LastError(api_, handle_);
  EXPECT_EQ(info.format & 0xFF, 7);
  ASSERT_GT(info.dataSize, 0);
  EXPECT_EQ(CameraObjects(), before + 1);

  // A buffer one byte short is refused and the picture stays on the camera.
  std::vector<unsigned char> small(static_cast<size_t>(info.dataSize - 1));
  EXPECT_EQ(x_.ReadImage(handle_, small.data(), static_cast<long>(small.size())), -1);
  EXPECT_EQ(CameraObjects(), before + 1);

  std::vector<unsigned char> data(static_cast<size_t>(info.dataSize) + 16);
  ASSERT_EQ(x_.ReadImage(handle_, data.data(), static_cast<long>(data.size())), 0) << LastError(api_, handle_);
  EXPECT_EQ(data[0], 0xFF);
  EXPECT_EQ(data[1], 0xD8);  // a whole JPEG: start and end markers where its size says
  EXPECT_EQ(data[static_cast<size_t>(info.dataSize) - 2], 0xFF);
  EXPECT_EQ(data[static_cast<size_t>(info.dataSize) - 1], 0xD9);
  EXPECT_EQ(CameraObjects(), before);

  // The queue is empty now.
  ImageInformation none{};
  EXPECT_EQ(x_.ReadImageInfo(handle_, &none), 0);
  EXPECT_EQ(none.format, 5);
  EXPECT_EQ(x_.ReadImage(handle_, data.data(), static_cast<long>(data.size())), -1);
  EXPECT_EQ(x_.DeleteImage(handle_), -1);
}

TEST_P(MainRoad, ReleaseExFullPressWritesTheExtendedCodes) {
  // This camera takes the extended codes: it records each one it is asked to capture with.
  auto codes = std::make_shared<std::vector<int64_t>>();
  camera_->set_operation(sim::ptp::op::InitiateCapture,
                         sim::OperationSpec{sim::DataPhase::None, true, [codes](sim::OperationContext& ctx) {
                           const sim::PropertyModel* p = ctx.state.properties.find(0xD039);
                           codes->push_back(p ? std::get<int64_t>(p->current) : -1);
                           return sim::Response::Code(sim::ptp::rc::OK);
                         }});
  long shotOpt = -1, status = -1;
  ASSERT_EQ(x_.ReleaseEx(handle_, 0x30000, &shotOpt, &status), 0) << LastError(api_, handle_);
  EXPECT_EQ(shotOpt, 1);
  // Half press 0x10000, then the full press 0x20000 in the 32-bit capture property.
  EXPECT_EQ(*codes, (std::vector<int64_t>{0x10000, 0x20000}));
}

TEST_P(MainRoad, UnknownModeAndMissingOutputsAreRefusedBeforeTheCamera) {
  long shotOpt = -1, af = -1;
  const size_t codes = behaviours_->counters().captureCodes.size();
  EXPECT_EQ(x_.Release(handle_, 0x0600, &shotOpt, &af), -1);
  EXPECT_EQ(shotOpt, 0);
  EXPECT_EQ(af, 1);
  EXPECT_EQ(x_.Release(handle_, 0x0104, nullptr, &af), -1);
  EXPECT_EQ(behaviours_->counters().captureCodes.size(), codes);
}

TEST_P(MainRoad, ChangedPropertiesGiveTheFrontsRowsFirstAndEmptyTheStore) {
#pragma pack(push, 1)
  struct Record {
    long apiCode;
    long values[10];
  };
  struct Block {
    uint16_t count;
    Record records[200];
  };
#pragma pack(pop)
  static_assert(sizeof(Block) == 17602);
  behaviours_->announce(0x500F, 200);
  behaviours_->announce(0xD36D, 5);
  long shot = 0, total = 0;
  ASSERT_EQ(x_.GetBufferCapacity(handle_, &shot, &total), 0) << LastError(api_, handle_);  // reads the change list
  auto block = std::make_unique<Block>();
  ASSERT_EQ(x_.GetChangedProperty(handle_, block.get()), 0) << LastError(api_, handle_);
  ASSERT_GE(block->count, 2);
  EXPECT_EQ(block->records[0].apiCode, 0x1313);
  EXPECT_EQ(block->records[0].values[0], 200);
  EXPECT_EQ(block->records[1].apiCode, 0x1044);
  EXPECT_EQ(block->records[1].values[0], 5);
  ASSERT_EQ(x_.GetChangedProperty(handle_, block.get()), 0);
  EXPECT_EQ(block->count, 0);
  EXPECT_EQ(x_.GetChangedProperty(handle_, nullptr), -1);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, MainRoad, ::testing::Values(Link::Network, Link::Usb),
                         [](const auto& info) { return info.param == Link::Network ? "Network" : "Usb"; });

}  // namespace
