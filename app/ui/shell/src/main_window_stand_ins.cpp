#include "shell/main_window_stand_ins.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "shell/title_controls_view.h"
#include "controllers/kvt_ctrl_title.h"
#include "shell/title_pain_services.h"
#include "ui/texts.h"

namespace {

constexpr long kBackupEnableEvent = 210;

// A camera text inside a file name: no folder separators, no hidden or parent names.
std::string PlainNamePart(std::string text) {
  for (char& c : text)
    if (c == '/' || c == '\0') c = '_';
  for (char& c : text) {
    if (c != '.') break;
    c = '_';
  }
  return text;
}

}  // namespace

std::string BackupFileName(const std::string& maker, const std::string& product, const std::tm& local) {
  char date[64];
  std::snprintf(date, sizeof date, "%04d%2d%2d_%2d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min);
  return PlainNamePart(maker) + "_" + PlainNamePart(product) + "_" + date + ".dat";
}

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
  title_ = new TitleControlsView(services, screens_, view);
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
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return BackupFileName(maker, product, local);
}

void SettingListStandIn::execBackup(const std::string&) {
  if (camera_) camera_->SendCallbackMessage(kBackupEnableEvent);
}

void SettingListStandIn::execRestore(const std::string&) {
  if (camera_) camera_->SendCallbackMessage(kBackupEnableEvent);
}

QWidget* CameraOperationStandIn::view() {
  if (view_) return view_;
  auto* view = new QWidget();
  view->setObjectName("CameraOperationView");
  view->setAttribute(Qt::WA_StyledBackground, true);
  view->setStyleSheet("#CameraOperationView { background-color: rgb(24, 24, 24); }");
  view_ = view;
  return view_;
}

MainWindowColumns MakeStandInColumns(ShellCamera* camera, const ScreenSpace& screens) {
  MainWindowColumns columns;
  columns.settings = std::make_unique<SettingListStandIn>(camera, screens);
  columns.operation = std::make_unique<CameraOperationStandIn>();
  return columns;
}
