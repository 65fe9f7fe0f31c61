#include "shell/main_window_stand_ins.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <ctime>

#include "shell/title_controls_view.h"
#include "controllers/kvt_ctrl_title.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "port/clock.h"
#include "shell/title_pain_services.h"
#include "ui/texts.h"

namespace {

constexpr long kBackupEnableEvent = 210;

}  // namespace

SettingListStandIn::SettingListStandIn(ShellCamera* camera, ScreenSpace screens)
    : camera_(camera), screens_(std::move(screens)) {}

SettingListStandIn::~SettingListStandIn() {
  if (titleController_) titleController_->Release();
}

QWidget* SettingListStandIn::view() {
  if (view_) return view_;
  auto* view = new QWidget();
  view->setObjectName("SettingListView");
  view->setAttribute(Qt::WA_StyledBackground, true);
  view->setStyleSheet("#SettingListView { background-color: rgb(31, 31, 31); }");
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* controller = new KVTCtrlTitlePain();
  auto services = std::make_shared<TitlePainServices>(controller, camera_);
  // The column keeps a reference of its own, so events can still be handed over while the view goes.
  titleController_ = controller;
  title_ = MakeView<TitleControlsView>(services, screens_, view);
  layout->addWidget(title_);
  auto* list = new QListWidget(view);
  list->setObjectName("settingList");
  list->setFrameShape(QFrame::NoFrame);
  list->setStyleSheet("QListWidget { background-color: rgb(38, 38, 38); color: rgb(200, 200, 200); }");
  layout->addWidget(list, 1);
  title_->initializeProperty();
  view_ = view;
  return view_;
}

TitleControlsView* SettingListStandIn::titleControsView() const { return title_.data(); }

void SettingListStandIn::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  (void)keys;  // the title pane polls nothing of its own
}

void SettingListStandIn::notifyEvent(long event, void*) {
  if (titleController_) titleController_->Update(event, nullptr);
}

std::string SettingListStandIn::getBackupSaveFileName() {
  std::string maker, product;
  if (!camera_ || !camera_->GetDeviceNames(maker, product)) return {};
  // The settings group's naming, so the name is the same whichever column suggests it.
  const std::time_t now = port::clock().wall_time();
  std::tm local{};
  localtime_r(&now, &local);
  return KVTCtrlSetUp::BackupFileName(maker.c_str(), maker.size() + 1, product.c_str(), product.size() + 1, local);
}

void SettingListStandIn::execBackup(const std::string&) {
  if (camera_) camera_->SendCallbackMessage(kBackupEnableEvent);
}

void SettingListStandIn::execRestore(const std::string&) {
  if (camera_) camera_->SendCallbackMessage(kBackupEnableEvent);
}

QWidget* CameraOperationStandIn::view() {
  QWidget* view = live_.view();
  view->setObjectName("CameraOperationView");
  return view;
}

MainWindowColumns MakeStandInColumns(ShellCamera* camera, const ScreenSpace& screens) {
  MainWindowColumns columns;
  columns.settings = std::make_unique<SettingListStandIn>(camera, screens);
  columns.operation = std::make_unique<CameraOperationStandIn>();
  return columns;
}
