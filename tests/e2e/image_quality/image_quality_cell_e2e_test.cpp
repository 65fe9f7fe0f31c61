// The image-quality cell in the settings column over the real chain against the simulated camera,
// offscreen on both links: the function locks disabling what they lock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <atomic>
#include <thread>

#include "controllers/kvt_container.h"
#include "controllers/settings/kvt_ctrl_image_quality_settings.h"
#include "imagequality/setting_list_value_image_quality_settings.h"
#include "settings/setting_list_view_controller.h"
#include "shell/kv_camera_shell_camera.h"
#include "view_chain.h"

namespace {

using Cell = SettingListValueImageQualitySettings;
using port::appkit::PopUpButton;

constexpr long kComputerPriority = 2;
constexpr uint16_t kFunctionLock = 0xD136;
constexpr uint16_t kFunctionCategoryLock2 = 0xD370;
constexpr uint16_t kFunctionCategoryLock3 = 0xD306;

bool LabelEnabled(const QLabel* label) {
  return label->palette().color(QPalette::WindowText) ==
         QApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

class ImageQualityCell : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  // A model that describes its own choices.
  virtual std::string Model() const { return "Elvar"; }
  void SetUp() override {
    ViewChainTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), Model()));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(kComputerPriority, 500, false, kRunningNone), 0);
    seam_ = std::make_unique<KVCameraShellCamera>(object_.get());
  }
  void TearDown() override {
    list_.reset();
    Pump();
    seam_.reset();
    ViewChainTest::TearDown();
  }

  // The column as the main window makes it, the image-quality group opened, the camera polled once.
  void OpenCell() {
    list_ = std::make_unique<SettingListViewController>(seam_.get(), ScreenSpace());
    QWidget* view = list_->view();
    view->resize(316, 1100);
    view->show();
    list_->restorePropertys();
    list_->stopProcessing(true);
    Notify(KVT_EVENTTYPE_CAMERA_CONNECTED);
    auto* outline = list_->settingLisDetailtView();
    ASSERT_TRUE(Until([&] { return outline->rowForItem(kSettingListHeaderFlag | KVTKind_ImageQualitySettings) >= 0; }));
    if (outline->rowForItem(kSettingListValueFlag | KVTKind_ImageQualitySettings) < 0) {
      auto* header = outline->rowViewAtRow(outline->rowForItem(kSettingListHeaderFlag | KVTKind_ImageQualitySettings), false);
      ASSERT_NE(header, nullptr);
      QTest::mouseClick(header->CellView(), Qt::LeftButton, {}, QPoint(40, 10));
    }
    auto* row = outline->rowViewAtRow(outline->rowForItem(kSettingListValueFlag | KVTKind_ImageQualitySettings), false);
    ASSERT_NE(row, nullptr);
    cell_ = dynamic_cast<Cell*>(row->CellView());
    ASSERT_NE(cell_, nullptr);
    controller_ = dynamic_cast<KVTCtrlImageQualitySettings*>(cell_->kvtController());
    ASSERT_EQ(static_cast<KVTBase*>(controller_), list_->settingContainer()->find(KVTKind_ImageQualitySettings));
    ASSERT_NO_FATAL_FAILURE(PollAndReport());
    ASSERT_TRUE(Until([&] { return Pop(Cell::popBtnFilmSimulation)->isEnabled(); }));
  }
  void Notify(long event) {
    std::atomic<bool> done{false};
    std::thread raiser([&] {
      list_->notifyEvent(event, nullptr);
      done = true;
    });
    const bool ended = Until([&] { return done.load(); });
    raiser.join();
    ASSERT_TRUE(ended);
  }
  void PollAndReport() {
    DeviceKeyMap keys;
    list_->GetReferenceCameraPropKeys(&keys);
    object_->SetCmaerakeyMap(keys);
    KVCAMERA_CONDITION record;
    ASSERT_EQ(object_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
    Notify(KVT_EVENTTYPE_PROPERTY_CHANGED);
  }
  PopUpButton* Pop(Cell::PopUp p) const { return cell_->popUp(p); }

  e2e::NoImages service_;
  std::unique_ptr<KVCameraShellCamera> seam_;
  std::unique_ptr<SettingListViewController> list_;
  Cell* cell_ = nullptr;
  KVTCtrlImageQualitySettings* controller_ = nullptr;
};

TEST_P(ImageQualityCell, FunctionLocksDisableWhatTheyLock) {
  ASSERT_NO_FATAL_FAILURE(OpenCell());
  struct Case {
    uint16_t code;
    int64_t bits;
    Cell::PopUp locked;
  };
  // Colour space's lock bit leaves film simulation free.
  ASSERT_TRUE(camera_->set_property_value(kFunctionLock, sim::PropValue{int64_t{3}}));
  ASSERT_TRUE(camera_->set_property_value(kFunctionCategoryLock2, sim::PropValue{int64_t{0x4}}));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  Pump();
  EXPECT_TRUE(Pop(Cell::popBtnFilmSimulation)->isEnabled());
  const Case cases[] = {{kFunctionCategoryLock2, 0x20, Cell::popBtnFilmSimulation},
                        {kFunctionCategoryLock3, 0x10000, Cell::popBtnFilmSimulation}};
  ASSERT_TRUE(camera_->set_property_value(kFunctionLock, sim::PropValue{int64_t{3}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    ASSERT_TRUE(camera_->set_property_value(kFunctionCategoryLock2, sim::PropValue{int64_t{0}}));
    ASSERT_TRUE(camera_->set_property_value(kFunctionCategoryLock3, sim::PropValue{int64_t{0}}));
    // Free again first, so a lock seen below is this case's.
    ASSERT_NO_FATAL_FAILURE(PollAndReport());
    ASSERT_TRUE(Until([&] { return Pop(c.locked)->isEnabled(); }));
    ASSERT_TRUE(camera_->set_property_value(c.code, sim::PropValue{c.bits}));
    ASSERT_NO_FATAL_FAILURE(PollAndReport());
    ASSERT_TRUE(Until([&] { return !Pop(c.locked)->isEnabled(); }));
    EXPECT_TRUE(Pop(Cell::popBtnLongExposureNR)->isEnabled());
    EXPECT_TRUE(Pop(Cell::popBtnImageQuality)->isEnabled());
  }
  EXPECT_FALSE(LabelEnabled(cell_->label(Cell::lblFilmSimulation)));
  EXPECT_TRUE(Screenshot(cell_, "image_quality_film_simulation_locked"));

  ASSERT_TRUE(camera_->set_property_value(kFunctionLock, sim::PropValue{int64_t{2}}));
  ASSERT_NO_FATAL_FAILURE(PollAndReport());
  ASSERT_TRUE(Until([&] { return !Pop(Cell::popBtnImageQuality)->isEnabled(); }));
  for (int p = 0; p < Cell::kPopUps; ++p) EXPECT_FALSE(Pop(static_cast<Cell::PopUp>(p))->isEnabled()) << p;
  EXPECT_FALSE(LabelEnabled(cell_->label(Cell::lblImageQuality)));
  EXPECT_TRUE(Screenshot(cell_, "image_quality_all_locked"));
}

std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
  return info.param == Link::Usb ? "Usb" : "Network";
}
INSTANTIATE_TEST_SUITE_P(BothLinks, ImageQualityCell, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
