// The front's release rules against the simulated camera through ZAMOAPI.bundle: the half press in
// each focus mode, an AF time-out that still shoots, the focus-priority cancel, bulb start and stop,
// the shutter-speed refusal, the release-mode list and a HEIF capture's format, on both links.
#include "command_behaviours.h"
#include "front_camera_fixture.h"

namespace {

constexpr uint16_t kFocusMode = 0x500A;
constexpr uint16_t kFocusPriority = 0xD10B;
constexpr uint16_t kShutterSpeed = 0x500D;
// The two AF modes have bit 15 set, so the property is declared UInt16 in Configure, and the
// constants are int64_t, the type in which the simulated camera holds integer values.
constexpr int64_t kFocusManual = 1, kFocusSingle = 0x8001, kFocusContinuous = 0x8002;
// Answers for set_af_result. With kAfNeverSettles a single-AF full press runs into the AF
// time-out, while manual and continuous focus still return a status of their own.
constexpr uint16_t kAfFocused = 2, kAfFailed = 3, kAfNeverSettles = 0;

// The exports are looked up by name, so these signatures must match the library's; the compiler
// cannot check them against it.
struct Exports {
  long (*Release)(Handle, long, long*, long*);
  long (*CapRelease)(Handle, long*, long*);
  long (*GetBufferCapacity)(Handle, long*, long*);
  long (*ReadImageInfo)(Handle, ImageInformation*);
  long (*ReadImage)(Handle, unsigned char*, long);
};

class FrontRelease : public FrontCameraTest {
 protected:
  // The enumeration must hold each mode that a test sets. Single AF is the start value, so a test
  // that leaves the focus mode alone goes through a real AF check.
  void Configure(sim::CameraConfig& config) override {
    config.properties.push_back(sim::PropertyModel::Integer(kFocusMode, sim::ptp::DataType::UInt16, true, kFocusSingle)
                                    .Enumeration({kFocusManual, kFocusSingle, kFocusContinuous}));
  }

  void Prepare(sim::Camera& camera) override {
    behaviours_ = sim::commands::CommandBehaviours::Install(camera);
    EmptyCards(camera);
  }

  void SetUp() override {
    // A fatal assertion returns from the function it stands in and no further; the wrapper makes
    // SetUp stop too, so no export is bound when the links did not start.
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    BindExport(x_.Release, "ZSDK_Release");
    BindExport(x_.CapRelease, "ZSDK_CapRelease");
    BindExport(x_.GetBufferCapacity, "ZSDK_GetBufferCapacity");
    BindExport(x_.ReadImageInfo, "ZSDK_ReadImageInfo");
    BindExport(x_.ReadImage, "ZSDK_ReadImage");
    ASSERT_NO_FATAL_FAILURE(OpenCamera());
  }

  // ASSERT_TRUE leaves this helper, not the calling test: a refused write marks the test failed
  // but its remaining lines still run.
  void Set(uint16_t code, int64_t value) { ASSERT_TRUE(camera_->set_property_value(code, sim::PropValue(value))); }

  // The capture codes written since the mark.
  std::vector<uint16_t> CodesSince(size_t mark) {
    // Works on a copy of the codes. The mark is clamped to their number, so a mark past the end
    // gives an empty list: with three codes, mark 1 gives the last two and mark 5 gives none.
    const auto codes = behaviours_->counters().captureCodes;
    return {codes.begin() + static_cast<long>(std::min(mark, codes.size())), codes.end()};
  }

  long WaitForQueuedImages(long wanted) { return WaitForQueuedStills(x_.GetBufferCapacity, handle_, wanted); }

  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  Exports x_{};
};

TEST_P(FrontRelease, HalfPressReportsTheAfStatusOfEachFocusMode) {
  struct Row {
    const char* name;
    int64_t focusMode;
    // afResult is what the simulated camera answers, afStatus what the caller must find in the
    // last out parameter.
    uint16_t afResult;
    long afStatus;
  };
  // Manual and continuous focus share an AF that never settles, so their 4 and 5 come from the
  // focus mode and not from a finished focus check.
  const Row rows[] = {
      {"manual focus: no AF movement, at once", kFocusManual, kAfNeverSettles, 4},
      {"continuous AF still running: at once", kFocusContinuous, kAfNeverSettles, 5},
      {"single AF focused", kFocusSingle, kAfFocused, 1},
      {"single AF failed is no error", kFocusSingle, kAfFailed, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Set(kFocusMode, row.focusMode);
    behaviours_->set_af_result(row.afResult);
    // The code log keeps growing over the rows, so each row takes its own mark before pressing.
    const size_t mark = behaviours_->counters().captureCodes.size();
    long shotOpt = -1, af = -1;
    ASSERT_EQ(x_.Release(handle_, 0x0200, &shotOpt, &af), 0) << LastError(api_, handle_);
    EXPECT_EQ(af, row.afStatus);
    EXPECT_EQ(shotOpt, 0);
    EXPECT_EQ(CodesSince(mark), (std::vector<uint16_t>{0x200}));
    long cancelShot = -1, cancelAf = -1;
    // Code 4 reaches the camera unchanged and lets go of the half press, so the next row does not
    // start from a button still held.
    ASSERT_EQ(x_.Release(handle_, 4, &cancelShot, &cancelAf), 0) << LastError(api_, handle_);
    EXPECT_EQ(CodesSince(mark), (std::vector<uint16_t>{0x200, 4}));
  }
}

TEST_P(FrontRelease, FullPressShootsAfterAnAfTimeOut) {
  behaviours_->set_af_result(kAfNeverSettles);
  const size_t mark = behaviours_->counters().captureCodes.size();
  // Both start at -1, a value no expectation accepts, so an out parameter left unwritten shows up.
  long shotOpt = -1, af = -1;
  ASSERT_EQ(x_.Release(handle_, 0x0104, &shotOpt, &af), 0) << LastError(api_, handle_);
  EXPECT_EQ(af, 0) << "the AF check gave up";
  EXPECT_EQ(shotOpt, 1) << "and the shot went on";
  // The caller's 0x0104 becomes two camera codes: the half press 0x200, then the shot 0x304.
  EXPECT_EQ(CodesSince(mark), (std::vector<uint16_t>{0x200, 0x304}));
  EXPECT_EQ(WaitForQueuedImages(1), 1);
}

TEST_P(FrontRelease, FocusPriorityWithoutFocusCancelsTheHalfPress) {
  Set(kFocusPriority, 2);
  behaviours_->set_af_result(kAfFailed);
  const size_t mark = behaviours_->counters().captureCodes.size();
  long shotOpt = -1, af = -1;
  // The call succeeds although no picture is taken: a caller learns of the missing shot from
  // shotOpt, not from the return value.
  ASSERT_EQ(x_.Release(handle_, 0x0104, &shotOpt, &af), 0) << LastError(api_, handle_);
  EXPECT_EQ(af, 0);
  EXPECT_EQ(shotOpt, 0) << "no shot";
  EXPECT_EQ(CodesSince(mark), (std::vector<uint16_t>{0x200, 4}));
  // Release priority shoots whatever the focus.
  Set(kFocusPriority, 1);
  // AF is still set to fail and the mark has not moved, so the list below holds the cancelled
  // press followed by the one that shot.
  ASSERT_EQ(x_.Release(handle_, 0x0104, &shotOpt, &af), 0) << LastError(api_, handle_);
  EXPECT_EQ(shotOpt, 1);
  EXPECT_EQ(CodesSince(mark), (std::vector<uint16_t>{0x200, 4, 0x200, 0x304}));
}

TEST_P(FrontRelease, BulbStartsAndStopsOnlyAtTheBulbSpeed) {
  long shotOpt = -1, af = -1;
  size_t mark = behaviours_->counters().captureCodes.size();
  ASSERT_EQ(x_.Release(handle_, 0x0500, &shotOpt, &af), -1);
  EXPECT_EQ(LastError(api_, handle_), (ErrorPair{0x1112, 0x1001})) << "not at the bulb speed";
  EXPECT_TRUE(CodesSince(mark).empty()) << "refused before any capture";

  // The unsigned literal widens to 4294967295, not -1, which is the value a UInt32 property holds
  // for bulb.
  Set(kShutterSpeed, 0xFFFFFFFF);
  behaviours_->set_af_result(kAfFocused);
  // 0x0400 includes the half press, so the camera gets 0x200 and then 0x500; 0x0500 further down
  // sends 0x500 alone.
  ASSERT_EQ(x_.Release(handle_, 0x0400, &shotOpt, &af), 0) << LastError(api_, handle_);
  EXPECT_EQ(af, 1);
  EXPECT_EQ(CodesSince(mark), (std::vector<uint16_t>{0x200, 0x500})) << "half press first, then bulb";
  EXPECT_TRUE(behaviours_->counters().bulbOpen);
  ASSERT_EQ(x_.Release(handle_, 0x000C, &shotOpt, &af), 0) << LastError(api_, handle_);
  EXPECT_EQ(shotOpt, 1);
  EXPECT_FALSE(behaviours_->counters().bulbOpen);
  EXPECT_EQ(behaviours_->counters().bulbExposures, 1u);

  // Without the half press; a stop the camera refuses is the bulb-stop refusal.
  mark = behaviours_->counters().captureCodes.size();
  ASSERT_EQ(x_.Release(handle_, 0x0500, &shotOpt, &af), 0) << LastError(api_, handle_);
  EXPECT_EQ(CodesSince(mark), (std::vector<uint16_t>{0x500}));
  ASSERT_EQ(x_.Release(handle_, 0x000C, &shotOpt, &af), 0) << LastError(api_, handle_);
  // The stop just before closed the second exposure, so this one finds none open; the exposure
  // count must stay at 2.
  EXPECT_EQ(x_.Release(handle_, 0x000C, &shotOpt, &af), -1) << "no bulb exposure is open";
  EXPECT_EQ(LastError(api_, handle_), (ErrorPair{0x1112, 0x1001}));
  EXPECT_EQ(behaviours_->counters().bulbExposures, 2u);
}

TEST_P(FrontRelease, HeifCaptureIsReportedAsHeif) {
  behaviours_->capture_heif(true);
  long shotOpt = -1, af = -1;
  ASSERT_EQ(x_.Release(handle_, 0x0104, &shotOpt, &af), 0) << LastError(api_, handle_);
  // The shot's return does not mean that the picture is queued yet, and reading image information
  // needs one in the queue; the assertion ends the test if none arrives.
  ASSERT_EQ(WaitForQueuedImages(1), 1);
  ImageInformation info{};
  ASSERT_EQ(x_.ReadImageInfo(handle_, &info), 0) << LastError(api_, handle_);
  // The comparison covers the low byte alone, so bits set above it do not matter here.
  EXPECT_EQ(info.format & 0xFF, 0x12) << info.fileName;
  std::vector<unsigned char> data(static_cast<size_t>(info.dataSize));
  EXPECT_EQ(x_.ReadImage(handle_, data.data(), static_cast<long>(data.size())), 0) << LastError(api_, handle_);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, FrontRelease, ::testing::Values(Link::Network, Link::Usb), LinkName);

// A camera whose release capability lists both press codes and a translated code.
class FrontReleaseModes : public FrontRelease {
 protected:
  void Configure(sim::CameraConfig& config) override {
    // The base configuration comes first, so the focus-mode property is present here as well and
    // the inherited helpers keep working.
    FrontRelease::Configure(config);
    config.properties.push_back(sim::PropertyModel::Integer(0xD208, sim::ptp::DataType::UInt16, true, 0x200)
                                    .Enumeration({int64_t{0x200}, int64_t{0x304}, int64_t{5}}));
  }
};

TEST_P(FrontReleaseModes, ListAddsTheFullPressAndGivesTheCallersValues) {
  long count = 0;
  // A null list asks for the number alone: the camera's three codes plus the added 0x104 make 4.
  ASSERT_EQ(x_.CapRelease(handle_, &count, nullptr), 0) << LastError(api_, handle_);
  EXPECT_EQ(count, 4);
  // Six slots for four modes, so the count must come back lowered from the capacity given to the
  // number delivered.
  std::vector<long> modes(6, -1);
  count = static_cast<long>(modes.size());
  ASSERT_EQ(x_.CapRelease(handle_, &count, modes.data()), 0) << LastError(api_, handle_);
  ASSERT_EQ(count, 4);
  // The camera's 5 is given to the caller as 32. It stays in its place at the end, so the list
  // follows the camera's order after the added 0x104 and is not sorted.
  EXPECT_EQ(std::vector<long>(modes.begin(), modes.begin() + 4), (std::vector<long>{0x104, 0x200, 0x304, 32}));
  // On entry the count is the room in the list. With 2 the list is cut after 0x104 and 0x200, and
  // the call still succeeds.
  count = 2;
  ASSERT_EQ(x_.CapRelease(handle_, &count, modes.data()), 0) << LastError(api_, handle_);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::vector<long>(modes.begin(), modes.begin() + 2), (std::vector<long>{0x104, 0x200}));
  EXPECT_EQ(x_.CapRelease(handle_, nullptr, modes.data()), -1);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, FrontReleaseModes, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
