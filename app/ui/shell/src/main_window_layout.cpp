// The main window's views, its frame on the displays, resizing and the settings column's slide.
#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <cmath>

#include "port/dispatch.h"
#include "shell/app_base_window_controller.h"
#include "shell/c_button.h"
#include "shell/saved_window_frame.h"
#include "ui/texts.h"

namespace {
constexpr int kBottomStrip = 44;  // the backup and restore buttons under the settings column
constexpr int kSeparatorWidth = 20;
constexpr int kColumnSlideMs = 300;
constexpr int kResizeMs = 100;

long Truncate(double v) { return static_cast<long>(v); }
}  // namespace

void AppBaseWindowController::BuildViews() {
  auto* content = new QWidget();
  content->setObjectName("AppBaseContent");
  content->setAttribute(Qt::WA_StyledBackground, true);
  content->setStyleSheet("#AppBaseContent { background-color: rgb(31, 31, 31); }");
  window_->setCentralWidget(content);
  window_->setMinimumSize(static_cast<int>(kMinimumWidth), static_cast<int>(kMinimumHeight));
  window_->resize(static_cast<int>(kInitialWidth), static_cast<int>(kInitialHeight));
  options_.screens.SetFrame(window_.get(), QRectF(80, 80, kInitialWidth, kInitialHeight));
  frameWidth_ = kInitialWidth, frameHeight_ = kInitialHeight;

  settings_->view()->setParent(content);
  operation_->view()->setParent(content);
  verticalSeparator_ = new QWidget(content);
  verticalSeparator_->setObjectName("verticalSeparator");
  verticalSeparator_->setAttribute(Qt::WA_StyledBackground, true);
  verticalSeparator_->setStyleSheet("#verticalSeparator { background-color: rgba(255, 255, 255, 0); }");
  btnSeparator_ = new CButton(verticalSeparator_);
  btnSeparator_->setObjectName("btnSeparator");
  QObject::connect(btnSeparator_, &QPushButton::clicked, window_.get(), [this] { didPushHiddenButton(); });
  btnBackup_ = new CButton(content);
  btnBackup_->setObjectName("btnBackup");
  btnBackup_->setToolTip(ui::Text("MAIN_WINDOW_BACKUP"));
  QObject::connect(btnBackup_, &QPushButton::clicked, window_.get(), [this] { onBtnBackup(); });
  btnRestore_ = new CButton(content);
  btnRestore_->setObjectName("btnRestore");
  btnRestore_->setToolTip(ui::Text("MAIN_WINDOW_RESTORE"));
  QObject::connect(btnRestore_, &QPushButton::clicked, window_.get(), [this] { onBtnRestore(); });
  PlaceViews();
}

// The settings column and its strip at x 0 (or slid out to its left), the separator after it, the
// camera-operation column filling the rest.
void AppBaseWindowController::PlaceViews() {
  QWidget* content = window_->centralWidget();
  const int w = content->width() > 0 ? content->width() : static_cast<int>(frameWidth_);
  const int h = content->height() > 0 ? content->height() : static_cast<int>(frameHeight_);
  const int column = static_cast<int>(kSettingColumnWidth);
  const int shift = isHidden_ ? -column : 0;
  settings_->view()->setGeometry(shift, 0, column, h - kBottomStrip);
  btnBackup_->setGeometry(shift + 12, h - kBottomStrip + 6, 32, 32);
  btnRestore_->setGeometry(shift + 52, h - kBottomStrip + 6, 32, 32);
  verticalSeparator_->setGeometry(shift + column, 0, kSeparatorWidth, h);
  btnSeparator_->setGeometry(0, h / 2 - 16, kSeparatorWidth, 32);
  const int x = shift + column + kSeparatorWidth;
  operation_->view()->setGeometry(x, 0, std::max(0, w - x), h);
}

void AppBaseWindowController::SetSeparatorImages() {
  if (isHidden_) btnSeparator_->setButtonFileNames("M_P_OPEN_N.png", "M_P_OPEN_H.png", "M_P_OPEN_S.png", "");
  else btnSeparator_->setButtonFileNames("M_P_CLOSE_N.png", "M_P_CLOSE_H.png", "M_P_CLOSE_S.png", "");
  // The pictures fit the separator's width.
  btnSeparator_->setIconSize(QSize(kSeparatorWidth, kSeparatorWidth));
}

void AppBaseWindowController::restoreWindowFrame(double builtWidth, double builtHeight) {
  KVTWinScreenControlPane& r = *proControlPanel_;
  for (const port::appkit::Screen& screen : options_.screens.Screens()) {
    if (!IsSavedScreen(screen, r)) continue;
    const QRectF fitted = FitSavedFrame(r, screen.frame);
    const long width = Truncate(fitted.width()), height = Truncate(fitted.height());
    r.SetPos(Truncate(fitted.x()), Truncate(fitted.y()));
    r.SetSize(width, height);
    frameWidth_ = width, frameHeight_ = height;
    options_.screens.SetFrame(window_.get(), fitted);
    if (width == builtWidth && height == builtHeight)
      port::dispatch::GlobalQueue()->Async([this, alive = std::weak_ptr<bool>(alive_)] {
        PostIfAlive(alive, [this] { resizeProcess(); });
      });
    if (r.maximized()) ToggleFullScreen();
  }
}

void AppBaseWindowController::saveWindowPosition() {
  KVTWinScreenControlPane& r = *proControlPanel_;
  r.SetMaximize(IsFullScreen() ? 1 : 0);
  RecordWindowFrame(options_.screens, window_.get(), r);
  r.PropertyRegisterSave(kLayoutKey);
}

bool AppBaseWindowController::IsFullScreen() const { return window_->isFullScreen(); }

void AppBaseWindowController::ToggleFullScreen() {
  if (window_->isFullScreen()) window_->showNormal();
  else window_->showFullScreen();
}

void AppBaseWindowController::windowWillResize() { operation_->hideLiveView(true); }

void AppBaseWindowController::windowDidResize() {
  frameWidth_ = window_->width();
  frameHeight_ = window_->height();
  PlaceViews();
  port::dispatch::GlobalQueue()->Async([this, alive = std::weak_ptr<bool>(alive_)] {
    PostIfAlive(alive, [this] {
      if (isResizing_) return;
      isResizing_ = true;
      resizeProcess();
      isResizing_ = false;
      operation_->hideLiveView(false);
    });
  });
}

void AppBaseWindowController::SendPaneSizes(double width, double height) {
  operation_->setScreenControlPane(width, height);
  for (int i = 0; i < 3; ++i) {
    operation_->setShootControlPane(width, height);
    operation_->setScreenDisplayPane(width, height);
  }
}

void AppBaseWindowController::resizeProcess() {
  operation_->backupRoatation();
  const double w = frameWidth_ - (isHidden_ ? 0 : kSettingColumnWidth) - kPaneMargin;
  const double h = settings_->view()->height();
  QWidget* view = operation_->view();
  const QRect target(view->x(), 0, view->width(), window_->centralWidget()->height());
  SendPaneSizes(w, h);
  AnimateViews({{view, target}}, kResizeMs, false, true, [this] { operation_->restoreRotation(); });
}

void AppBaseWindowController::AnimateViews(const std::vector<std::pair<QWidget*, QRect>>& targets, int ms,
                                           bool easeOut, bool linear, std::function<void()> done) {
  if (!options_.animate) {
    for (const auto& [view, rect] : targets) view->setGeometry(rect);
    if (done) done();
    return;
  }
  auto* group = new QParallelAnimationGroup(window_.get());
  for (const auto& [view, rect] : targets) {
    auto* a = new QPropertyAnimation(view, "geometry", group);
    a->setDuration(ms);
    a->setEndValue(rect);
    a->setEasingCurve(linear ? QEasingCurve::Linear : easeOut ? QEasingCurve::OutQuad : QEasingCurve::InQuad);
    group->addAnimation(a);
  }
  // A group still running when the window goes is stopped by its deletion, which sends finished
  // after the columns are gone: the end is not run then.
  QObject::connect(group, &QAbstractAnimation::finished, window_.get(),
                   [done = std::move(done), alive = std::weak_ptr<bool>(alive_)] {
                     if (done && alive.lock()) done();
                   });
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void AppBaseWindowController::didPushHiddenButton() {
  if (!btnSeparator_->isEnabled()) return;
  operation_->backupRoatation();
  btnSeparator_->SetEnabled(false);
  QWidget* settingsView = settings_->view();
  const double W = settingsView->width();
  const double s = isHidden_ ? 1 : -1;
  auto moved = [&](QWidget* v, bool expandable) {
    const QRect f = v->geometry();
    // Sideways only: the backup and restore buttons keep their place under the column.
    return QRect(static_cast<int>(f.x() + s * W), f.y(), static_cast<int>(expandable ? f.width() - s * W : f.width()),
                 f.height());
  };
  std::vector<std::pair<QWidget*, QRect>> targets = {{settingsView, moved(settingsView, false)},
                                                     {verticalSeparator_, moved(verticalSeparator_, false)},
                                                     {btnBackup_, moved(btnBackup_, false)},
                                                     {btnRestore_, moved(btnRestore_, false)},
                                                     {operation_->view(), moved(operation_->view(), true)}};
  const bool showing = isHidden_;
  port::dispatch::GlobalQueue()->Async([this, alive = std::weak_ptr<bool>(alive_), targets, showing] {
    PostIfAlive(alive, [this, targets, showing] {
      AnimateViews(targets, kColumnSlideMs, showing, false, [this] {
        isHidden_ = !isHidden_;
        SetSeparatorImages();
        QWidget* view = operation_->view();
        SendPaneSizes(view->width(), view->height());
        operation_->restoreRotation();
        btnSeparator_->SetEnabled(true);
      });
    });
  });
}

void AppBaseWindowController::expandSetting() {
  if (kvCamera_) kvCamera_->resetCameraCondition();
  auto keys = std::make_shared<DeviceKeyMap>();
  settings_->GetReferenceCameraPropKeys(keys.get());
  operation_->GetReferenceCameraPropKeys(keys.get());
  ShellCamera* camera = kvCamera_;
  port::dispatch::GlobalQueue()->Async([camera, keys] {
    if (camera) camera->SetCmaerakeyMap(*keys);
  });
}

void AppBaseWindowController::contractSetting() {
  DeviceKeyMap keys;
  settings_->GetReferenceCameraPropKeys(&keys);
  operation_->GetReferenceCameraPropKeys(&keys);
  if (kvCamera_) kvCamera_->SetCmaerakeyMap(keys);
}
