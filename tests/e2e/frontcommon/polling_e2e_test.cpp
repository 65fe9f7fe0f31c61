// The front's property-change polling end to end: the custom white-balance capture waiting on its
// polling thread, an image deletion waiting for the camera's confirmation on the deletion thread,
// the change store and the module's reset expansion, through ZAMOAPI.bundle and KV0022API against
// the simulated camera on both links.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>

#include "command_behaviours.h"
#include "zsdk/zsdk.h"
#include "front_camera_fixture.h"
#include "sim/params/param_model.h"

namespace {

using ChangedProperties = ZSDK_CHANGEDPROPERTY;

// The user callback's events, as the polling threads send them.
class EventLog {
 public:
  static long Record(Handle h, long event, unsigned long user) {
    auto* self = reinterpret_cast<EventLog*>(user);
    {
      std::lock_guard lock(self->m_);
      self->events_.push_back(event);
    }
    self->changed_.notify_all();
    if (self->onEvent) self->onEvent(h, event);
    return 0;
  }
  // Runs inside the callback, after the event is logged: a host calling the SDK from its callback.
  std::function<void(Handle, long)> onEvent;
  std::vector<long> Take() {
    std::lock_guard lock(m_);
    return std::exchange(events_, {});
  }
  bool WaitFor(long event) {
    std::unique_lock lock(m_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] {
      return std::find(events_.begin(), events_.end(), event) != events_.end();
    });
  }

 private:
  std::mutex m_;
  std::condition_variable changed_;
  std::vector<long> events_;
};

struct Exports {
  long (*Release)(Handle, long, long*, long*);
  long (*ReleaseEx)(Handle, long, long*, long*);
  long (*GetBufferCapacity)(Handle, long*, long*);
  long (*DeleteImage)(Handle);
  long (*GetChangedProperty)(Handle, ChangedProperties*);
};

class FrontPolling : public FrontCameraTest {
 protected:
  static constexpr uint16_t kCustomWbResult = 3;
  static constexpr uint16_t kBatteryStates = 0xD36A, kBatteryLevels = 0xD36B;
  static constexpr long kApiBatteryInfo = 0x4055;

  void Configure(sim::CameraConfig& config) override {
    sim::params::AddParameterProperties(config);  // what a reset makes the module read again
    config.properties.push_back(sim::PropertyModel::Integer(0xD039, sim::ptp::DataType::UInt32, true, 0));
    // The battery: the module's report reads its levels text (empty: unreadable).
    config.properties.push_back(sim::PropertyModel::Integer(kBatteryStates, sim::ptp::DataType::UInt32, false, 0x00010203));
    config.properties.push_back(sim::PropertyModel::Text(kBatteryLevels, false, "80,55,0,100"));
  }

  void Prepare(sim::Camera& camera) override {
    sim::commands::Settings settings;
    settings.customWbResult = kCustomWbResult;
    settings.deletionReportDelay = std::chrono::milliseconds(50);
    behaviours_ = sim::commands::CommandBehaviours::Install(camera, settings);
    EmptyCards(camera);
  }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    BindExport(x_.Release, "ZSDK_Release");
    BindExport(x_.ReleaseEx, "ZSDK_ReleaseEx");
    BindExport(x_.GetBufferCapacity, "ZSDK_GetBufferCapacity");
    BindExport(x_.DeleteImage, "ZSDK_DeleteImage");
    BindExport(x_.GetChangedProperty, "ZSDK_GetChangedProperty");
    ASSERT_NO_FATAL_FAILURE(OpenCamera(nullptr, &EventLog::Record, reinterpret_cast<unsigned long>(&events_)));
  }

  // The records of the front's rows (and the module's after them) for the store as it is.
  std::vector<std::pair<long, long>> ChangedRecords() {
    auto block = std::make_unique<ChangedProperties>();
    EXPECT_EQ(x_.GetChangedProperty(handle_, block.get()), 0) << LastError(api_, handle_);
    std::vector<std::pair<long, long>> out;
    for (int i = 0; i < block->count; ++i)  // packed records: pass copies, not references
      out.emplace_back(long{block->records[i].apiCode}, long{block->records[i].values[0]});
    return out;
  }

  static long ValueOf(const std::vector<std::pair<long, long>>& records, long apiCode, int* seen) {
    long value = -9999;
    *seen = 0;
    for (const auto& [api, v] : records)
      if (api == apiCode) value = v, ++*seen;
    return value;
  }

  // A picture on the card that the front has not been told of yet.
  void PutPicture(const char* name) {
    camera_->with_state([&](sim::CameraState& state) {
      sim::ObjectInfo info;
      info.storage_id = state.objects.storage_ids().front();
      info.format = sim::ptp::fmt::ExifJpeg;
      info.parent = state.capture_folder;
      info.filename = name;
      info.capture_date = "20261221T120000";
      state.objects.add(info, std::make_shared<sim::PatternBytes>(4096));
      return 0;
    });
  }

  long QueuedStills() {
    long shot = 0, total = 0;
    EXPECT_EQ(x_.GetBufferCapacity(handle_, &shot, &total), 0) << LastError(api_, handle_);
    return shot;
  }

  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  EventLog events_;
  Exports x_{};
};

struct CustomWbRow {
  const char* name;
  bool extended;         // ZSDK_ReleaseEx with 0x80000, else ZSDK_Release with 0x8000
  bool earlierPicture;   // one more picture on the card, found in the same pass
  std::vector<long> events;
};

TEST_P(FrontPolling, CustomWhiteBalanceWaitsForItsPictureOnThePollingThread) {
  // Event 2 for each pass with changes, then event 1 for each still picture the pass found.
  const CustomWbRow rows[] = {
      {"release", false, false, {2, 2, 1}},
      {"extended release, two pictures in one pass", true, true, {2, 2, 1, 1}},
  };
  long queued = 0;
  for (const CustomWbRow& row : rows) {
    SCOPED_TRACE(row.name);
    events_.Take();
    const size_t captures = behaviours_->counters().capturesMade;
    if (row.earlierPicture) PutPicture("CPDK9001.JPG");
    // A change before the picture: the first pass reports it on its own.
    behaviours_->announce(0x500F, 400);
    long shotOpt = -1, result = -1;
    const long rc = row.extended ? x_.ReleaseEx(handle_, 0x80000, &shotOpt, &result)
                                 : x_.Release(handle_, 0x8000, &shotOpt, &result);
    ASSERT_EQ(rc, 0) << LastError(api_, handle_);
    EXPECT_EQ(result, kCustomWbResult);
    EXPECT_EQ(behaviours_->counters().captureCodes.back(), 0x8000);
    ASSERT_EQ(behaviours_->counters().capturesMade, captures + 1);
    EXPECT_EQ(events_.Take(), row.events);
    // The polling thread queued the pictures and kept the changes for the host.
    queued += row.earlierPicture ? 2 : 1;
    EXPECT_EQ(QueuedStills(), queued);
    int seen = 0;
    EXPECT_EQ(ValueOf(ChangedRecords(), 0x1313, &seen), 400);
    EXPECT_EQ(seen, 1);
  }
}

TEST_P(FrontPolling, DeletionWaitsForTheCameraAndReportsOnlyWithItsConfirmation) {
  long shotOpt = -1, af = -1;
  ASSERT_EQ(x_.Release(handle_, 0x0104, &shotOpt, &af), 0) << LastError(api_, handle_);
  long queued = 0;
  for (int i = 0; i < 100 && queued < 1; ++i) {
    queued = QueuedStills();
    if (queued < 1) ::usleep(20000);
  }
  ASSERT_EQ(queued, 1);
  ChangedRecords();
  events_.Take();

  // The first deletion pass sees only this change and stays silent; the camera's confirmation
  // (free frames, 0xD20E) comes one pass later, gives event 2 and ends the wait.
  behaviours_->announce(0x500F, 800);
  ASSERT_EQ(x_.DeleteImage(handle_), 0) << LastError(api_, handle_);
  EXPECT_EQ(events_.Take(), (std::vector<long>{2}));
  EXPECT_EQ(QueuedStills(), 0);
  const auto records = ChangedRecords();
  int seen = 0;
  EXPECT_EQ(ValueOf(records, 0x1313, &seen), 800);
  EXPECT_EQ(seen, 1);
  ValueOf(records, 0x1200, &seen);
  EXPECT_EQ(seen, 1) << "the confirmation is a free-frame change";
}

TEST_P(FrontPolling, StoreKeepsTheLatestChangeOfEachCode) {
  behaviours_->announce(0x500D, 40);
  behaviours_->announce(0x500F, 200);
  behaviours_->announce(0x500D, 250);
  QueuedStills();  // reads the change list into the store
  const auto records = ChangedRecords();
  int seen = 0;
  EXPECT_EQ(ValueOf(records, 0x1306, &seen), 250);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(ValueOf(records, 0x1313, &seen), 200);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(ChangedRecords().empty()) << "a successful report empties the store";
}

TEST_P(FrontPolling, MenuResetIsExpandedByTheModuleIntoTheCamerasValues) {
  ASSERT_TRUE(camera_->set_property_value(0x500F, sim::PropValue(int64_t{1600})));
  ASSERT_TRUE(camera_->set_property_value(0x500D, sim::PropValue(int64_t{1000})));
  behaviours_->announce(0xD17F, 4);
  QueuedStills();
  const auto records = ChangedRecords();
  int seen = 0;
  EXPECT_EQ(ValueOf(records, 0x1313, &seen), 1600);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(ValueOf(records, 0x1306, &seen), 1000);
  EXPECT_EQ(seen, 1);
}

TEST_P(FrontPolling, LostCameraDuringTheCustomWhiteBalanceWaitReleasesItAndAsksToClose) {
  behaviours_->swallow_captures(true);  // the picture never comes: only the failure ends the wait
  long shotOpt = -1, result = -1;
  auto release = std::async(std::launch::async, [&] { return x_.Release(handle_, 0x8000, &shotOpt, &result); });
  // Once the capture ran, every change-list read loses the link.
  for (int i = 0; i < 200 && behaviours_->counters().captureCodes.empty(); ++i) ::usleep(10000);
  ASSERT_FALSE(behaviours_->counters().captureCodes.empty());
  camera_->add_fault({sim::OperationFaultKind::DropInData, 0x1015, 0, 0});
  ASSERT_TRUE(events_.WaitFor(7));
  ASSERT_EQ(release.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(release.get(), -1);
  camera_->clear_faults();
}

TEST_P(FrontPolling, AFailedModuleStepLosesNoChange) {
  ASSERT_TRUE(camera_->set_property_value(kBatteryLevels, sim::PropValue(std::string())));
  behaviours_->announce(0x500F, 400);
  behaviours_->announce(kBatteryStates, 0x00010203);
  QueuedStills();  // reads the change list into the store
  auto block = std::make_unique<ChangedProperties>();
  EXPECT_EQ(x_.GetChangedProperty(handle_, block.get()), -1) << "the module cannot read the battery levels";
  EXPECT_EQ(block->count, 0);
  // A change that arrives before the next report joins the ones kept.
  behaviours_->announce(0x5007, 560);
  QueuedStills();
  ASSERT_TRUE(camera_->set_property_value(kBatteryLevels, sim::PropValue(std::string("80,55,0,100"))));
  const auto records = ChangedRecords();
  int seen = 0;
  EXPECT_EQ(ValueOf(records, 0x1313, &seen), 400) << "the front's record is still there";
  EXPECT_EQ(seen, 1);
  ValueOf(records, 0x1326, &seen);
  EXPECT_EQ(seen, 1) << "the change that arrived meanwhile";
  ValueOf(records, kApiBatteryInfo, &seen);
  EXPECT_EQ(seen, 1) << "the module's record";
  EXPECT_TRUE(ChangedRecords().empty());
}

TEST_P(FrontPolling, ChangeCountIsUnsigned) {
  // A count of 0x8001 with one record present: the record is read (the count is cut to what came).
  auto served = std::make_shared<std::atomic<bool>>(false);
  camera_->set_property_behaviour(0xD212, sim::PropertyBehaviour{nullptr, [served](sim::CameraState&, sim::PropertyModel& p) {
                                    if (served->exchange(true)) {
                                      p.current = std::vector<uint8_t>{0, 0};
                                      return;
                                    }
                                    p.current = std::vector<uint8_t>{0x01, 0x80, 0x0F, 0x50, 0x90, 0x01, 0x00, 0x00};
                                  }});
  QueuedStills();
  int seen = 0;
  EXPECT_EQ(ValueOf(ChangedRecords(), 0x1313, &seen), 400);
  EXPECT_EQ(seen, 1);
}

TEST_P(FrontPolling, CallbackMayCallTheSdkDuringTheCustomWhiteBalanceAndDeletionWaits) {
  // The host asks for the shooting buffer from its callback, on the same camera.
  std::atomic<int> calls{0};
  std::atomic<long> callResult{-9}, callShot{-9};
  events_.onEvent = [&](Handle h, long event) {
    if (event != 1) return;
    long shot = 0, total = 0;
    callResult = x_.GetBufferCapacity(h, &shot, &total);
    callShot = shot;
    ++calls;
  };
  long queued = 0;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    long shotOpt = -1, result = -1;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(x_.Release(handle_, 0x8000, &shotOpt, &result), 0) << LastError(api_, handle_);
    // Well inside the capture's own 45 s: the wait ended with its picture, not by a time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(result, kCustomWbResult);
    ++queued;
    EXPECT_EQ(calls.load(), round);
    EXPECT_EQ(callResult.load(), 0);
    EXPECT_EQ(callShot.load(), queued) << "the callback saw the new picture queued";
  }
  // The deletion's wait: its change event reaches a callback that asks again.
  events_.onEvent = [&](Handle h, long event) {
    if (event != 2) return;
    long shot = 0, total = 0;
    callResult = x_.GetBufferCapacity(h, &shot, &total);
    callShot = shot;
    ++calls;
  };
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(x_.DeleteImage(handle_), 0) << LastError(api_, handle_);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(calls.load(), 3);
  EXPECT_EQ(callResult.load(), 0);
  EXPECT_EQ(callShot.load(), queued - 1);
  events_.onEvent = nullptr;
}

INSTANTIATE_TEST_SUITE_P(BothLinks, FrontPolling, ::testing::Values(Link::Network, Link::Usb), LinkName);

// A module without the optional changed-property hook: no records of its own, and the report succeeds.
class FrontPollingModuleWithoutReport : public FrontPolling {
 protected:
  void SetUp() override {
    module_bundle_ = MODULE_WITHOUT_REPORT_BUNDLE;
    FrontPolling::SetUp();
  }
};

TEST_P(FrontPollingModuleWithoutReport, ReportGivesTheFrontsRecords) {
  behaviours_->announce(0x500F, 400);
  behaviours_->announce(0xD001, 3);  // no row of the front, and no module to report it
  QueuedStills();
  const auto records = ChangedRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], (std::pair<long, long>{0x1313, 400}));
  EXPECT_TRUE(ChangedRecords().empty()) << "what nobody reports leaves the store";
}

INSTANTIATE_TEST_SUITE_P(BothLinks, FrontPollingModuleWithoutReport, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
