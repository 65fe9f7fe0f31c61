#include "shell/title_controls_view.h"

#include <QLabel>
#include <algorithm>
#include <QPushButton>

#include "port/appkit/notification_center.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "shell/flat_controls.h"
#include "tether/shortcut_manager.h"
#include "tether/tether_task.h"
#include "ui/images.h"
#include "ui/texts.h"

namespace {

constexpr int kComputerPriority = 2, kCameraPriority = 1;
constexpr int kShortcutPriority = 8, kShortcutDisplay = 31;
constexpr const char* kSelectedImage = "title_selected.png";
constexpr const char* kNotSelectedImage = "title_no_selected.png";
constexpr const char* kScreenNotification = "NSApplicationDidChangeScreenParametersNotification";

// The grey n/255 as the layers draw it.
QString Grey(int n) { return QString("background-color: rgb(%1, %1, %1);").arg(n); }

}  // namespace

TitleControlsView::TitleControlsView(Key key, std::shared_ptr<TitlePaneServices> services, ScreenSpace screens,
                                     QWidget* parent)
    : NSBaseView(key, parent), services_(std::move(services)), screens_(std::move(screens)) {
  Build();
  initialize();
}

TitleControlsView::~TitleControlsView() {
  QObject::disconnect(screenObserver_);
  if (shortcutRegistered_) CShortcutManager::GetInstance()->UnregisterCallback(&TitleControlsViewCallback, this);
}

void TitleControlsView::Build() {
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_StyledBackground, true);
  setObjectName("TitleControlsView");

  productionNameLabelBaseView_ = new QWidget(this);
  productionNameLabelBaseView_->setObjectName("productionNameLabelBaseView");
  productionNameLabelBaseView_->setGeometry(8, 8, kWidth - 16, 28);
  productionNamelabel_ = new QLabel(productionNameLabelBaseView_);
  productionNamelabel_->setTextFormat(Qt::PlainText);  // the name the camera reports, as it is
  productionNamelabel_->setObjectName("productionNamelabel");
  productionNamelabel_->setGeometry(8, 0, kWidth - 32, 28);
  productionNamelabel_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  productionNamelabel_->setStyleSheet("color: black; background: transparent; font-size: 13px; font-weight: bold;");

  btnPCPriority_ = new QPushButton(ui::Text("TITLEPAIN_PC_PRIORITY"), this);
  btnPCPriority_->setObjectName("btnPCPriority");
  btnPCPriority_->setGeometry(8, 44, 140, 26);
  btnCameraPriority_ = new QPushButton(ui::Text("TITLEPAIN_CAMERA_PRIORITY"), this);
  btnCameraPriority_->setObjectName("btnCameraPriority");
  btnCameraPriority_->setGeometry(152, 44, 140, 26);
  for (QPushButton* b : {btnPCPriority_, btnCameraPriority_})
    QObject::connect(b, &QPushButton::clicked, this, [this, b] { changePriority(b); });

  btnChangeDisplay_ = new CButton(this);
  btnChangeDisplay_->setObjectName("btnChangeDisplay");
  btnChangeDisplay_->setGeometry(kWidth - 8 - 34, 40, 34, 34);
  btnChangeDisplay_->setToolTip(ui::Text("TITLEPAIN_CHANGE_DISPLAY"));
  QObject::connect(btnChangeDisplay_, &QPushButton::clicked, this, [this] { didPushChangeDisplay(); });

  progressBufferStatusBaseView_ = new QWidget(this);
  progressBufferStatusBaseView_->setObjectName("progressBufferStatusBaseView");
  progressBufferStatusBaseView_->setGeometry(8, 78, kWidth - 16, 11);
  progressBufferStatus_ = new CustomProgressIndicator(progressBufferStatusBaseView_);
  progressBufferStatus_->setObjectName("progressBufferStatus");
  // The bar draws its 3-point track inside its own frame's margins.
  progressBufferStatus_->setGeometry(0, 0, kWidth - 16, 11);

  // The platform's removable-volume privacy warning has no counterpart here: its area stays empty
  // and hidden.
  removableVolumeParentView_ = new QWidget(this);
  removableVolumeParentView_->setObjectName("removableVolumeParentView");
  removableVolumeParentView_->setGeometry(0, kHeight, kWidth, 0);
  removableVolumeParentView_->hide();
}

void TitleControlsView::initialize() {
  if (services_) {
    KVTBase* controller = services_->Controller();
    // The view's own reference: the services keep theirs.
    if (controller) controller->AddRef();
    setKvtController(controller);
    registerKVTCallBack();
  }
  screenObserver_ = QObject::connect(&port::appkit::NotificationCenter::Default(),
                                     &port::appkit::NotificationCenter::Posted, this,
                                     [this](const QString& name, QObject*, const QVariantMap&) {
                                       if (name == kScreenNotification) screenParametersChanged();
                                     });
  PostToMain([this] {
    setCAMERAModeOn();
    setPriorityBtnEnable(true);
    btnPCPriority_->hide();
    btnCameraPriority_->hide();
  });
}

void TitleControlsView::initializeProperty() {
  setStyleSheet("#TitleControlsView { " + Grey(21) + " }");
  productionNameLabelBaseView_->setStyleSheet(Grey(154));
  progressBufferStatusBaseView_->setStyleSheet(Grey(154));
  btnChangeDisplay_->setButtonFileNames("M_CHANGE_N.png", "M_CHANGE_H.png", "M_CHANGE_S.png", "M_CHANGE_D.png");
  setCAMERAModeOn();
  setPriorityBtnEnable(true);
  progressBufferStatus_->setMinimum(0);
  progressBufferStatus_->setMaximum(1);
  progressBufferStatus_->setDoubleValue(0);
  // The name field says so until a camera is reported.
  setProductName();
  if (!shortcutRegistered_) {
    CShortcutManager::GetInstance()->RegisterCallback(&TitleControlsViewCallback, this);
    shortcutRegistered_ = true;
  }
  screenParametersChanged();
}

void TitleControlsView::update(long event) {
  switch (event) {
    case 100:
      setProductName();
      checkPriority(true);
      break;
    case 7:
      setProductName();
      checkPriority();
      PostToMain([this] {
        progressBufferStatus_->setMinimum(0);
        progressBufferStatus_->setMaximum(1);
        progressBufferStatus_->setDoubleValue(0);
      });
      break;
    case 111: {
      long waiting = 0, total = 0;
      if (services_) services_->GetBufferCapacity(&waiting, &total);
      PostToMain([this, waiting, total] {
        if (progressBufferStatus_->maximum() != static_cast<double>(total)) {
          progressBufferStatus_->setMinimum(0);
          progressBufferStatus_->setMaximum(static_cast<double>(total));
        }
        progressBufferStatus_->setDoubleValue(static_cast<double>(waiting));
        progressBufferStatus_->update();
      });
      break;
    }
    case 114:
      checkPriority();
      break;
    case 8206:
      PostToMain([this] { changePriority(btnPCPriority_); });
      break;
    case 8208:
      PostToMain([this] { changePriority(btnCameraPriority_); });
      break;
    case 0x80000069:
      PostToMain([this] { setPriorityBtnEnable(false); });
      break;
    case 0x8000006A:
      PostToMain([this] { setPriorityBtnEnable(true); });
      break;
    default:
      break;
  }
}

void TitleControlsView::ClearBusy() { CShortcutManager::GetInstance()->ClearBusy(); }

void TitleControlsView::changePriority(QPushButton* button) {
  if (!services_ || !services_->IsCameraConnect()) {
    ClearBusy();
    return;
  }
  const bool seamless = services_->IsLiveviewSeanlessSupport();
  setPriorityBtnEnable(false);
  const bool computer = button == btnPCPriority_;
  const long wanted = computer ? kComputerPriority : kCameraPriority;
  if (services_->GetCurrentAppPriorityMode() == wanted && !seamless) {
    setPriorityBtnEnable(true);
    ClearBusy();
    return;
  }
  if (computer) setPCModeOn();
  else setCAMERAModeOn();
  std::shared_ptr<TitlePaneServices> services = services_;
  port::dispatch::GlobalQueue()->Async([this, post = MainQueuePoster(), services, wanted, computer] {
    const long result = services->SetAppCameraPriorityMode(wanted, true, true);
    // The camera may have gone meanwhile: asked on this queue, not on the main thread.
    const bool stillConnected = services->IsCameraConnect();
    post([this, computer, result, stillConnected] {
      if (result != 0 && (computer || stillConnected)) {
        // The switch was refused: the previous mode's look, the buttons stay off until the camera
        // layer reports again.
        if (computer) setCAMERAModeOn();
        else setPCModeOn();
      } else {
        setPriorityBtnEnable(true);
        updateMenuState();
      }
      ClearBusy();
    });
  });
}

void TitleControlsView::checkPriority(bool opened) {
  std::shared_ptr<TitlePaneServices> services = services_;
  if (!services) return;
  ++priorityChecksAsked_;
  port::dispatch::GlobalQueue()->Async([this, post = MainQueuePoster(), services, opened, checks = priorityChecks_] {
    struct CountedOnEnd {
      std::atomic<int>& count;
      ~CountedOnEnd() { ++count; }
    } counted{*checks};
    if (!services->IsCameraConnect()) {
      post([this] {
        setCAMERAModeOn();
        setPriorityBtnEnable(true);
        btnPCPriority_->hide();
        btnCameraPriority_->hide();
      });
      return;
    }
    const bool integration = services->IsPriorityModeIntegrationSupport();
    post([this, integration] {
      btnPCPriority_->setVisible(!integration);
      btnCameraPriority_->setVisible(!integration);
    });
    const long mode = services->GetAppCameraPriorityMode();
    if (integration || mode == kCameraPriority) {
      services->SetAppCameraPriorityMode(kCameraPriority, false, integration ? mode != kCameraPriority : true);
      post([this] {
        setCAMERAModeOn();
        setPriorityBtnEnable(true);
      });
      // Live view that ran when the camera went comes back as the Live button starts it on such a
      // camera: the computer takes priority, and the screen controls start it on the notice.
      if (opened && services->WantsComputerForLiveView() &&
          services->SetAppCameraPriorityMode(kComputerPriority, true, true) == 0)
        post([this] { setPCModeOn(); });
      return;
    }
    services->SetAppCameraPriorityMode(kComputerPriority, false, true);
    const bool standby = services->IsShootStandby();
    post([this, standby] {
      setPCModeOn();
      setPriorityBtnEnable(standby);
    });
  });
}

void TitleControlsView::setProductName() {
  std::shared_ptr<TitlePaneServices> services = services_;
  port::dispatch::GlobalQueue()->Async([this, post = MainQueuePoster(), services] {
    std::string name = services ? services->GetCameraNameWithFramework() : std::string();
    const QString text = name.empty() ? ui::Text("TITLEPAIN_PRODUCT_NAME_NO_CAMERA") : QString::fromStdString(name);
    post([this, text] { productionNamelabel_->setText(text); });
  });
}

void TitleControlsView::screenParametersChanged() {
  PostToMain([this] { btnChangeDisplay_->SetEnabled(screens_.Screens().size() > 1); });
}

void TitleControlsView::didPushChangeDisplay() {
  const std::vector<port::appkit::Screen> screens = screens_.Screens();
  QWidget* w = window();
  if (screens.size() > 1 && w) {
    const QRectF frame = screens_.Frame(w);
    const QSizeF minimum = w->minimumSize();
    const int present = screens_.IndexOf(frame);
    auto fits = [&](const port::appkit::Screen& s) {
      return minimum.width() <= s.frame.width() && minimum.height() <= s.frame.height();
    };
    int target = -1;
    // Only the display right after the present one is a candidate.
    if (present >= 0 && present + 1 < static_cast<int>(screens.size()) && fits(screens[present + 1]))
      target = present + 1;
    if (target < 0 && fits(screens.front())) target = 0;
    if (target >= 0 && present >= 0) moveWindowRect(screens[target].frame, screens[present].frame);
  }
  ClearBusy();
}

void TitleControlsView::moveWindowRect(const QRectF& t, const QRectF& s) {
  QWidget* w = window();
  if (!w || s.width() <= 0 || s.height() <= 0) return;
  const QRectF f = screens_.Frame(w);
  double x = (f.x() - s.x()) / s.width() * t.width() + t.x();
  double y = (f.y() - s.y()) / s.height() * t.height() + t.y();
  double width = f.width() / s.width() * t.width();
  double height = f.height() / s.height() * t.height();
  x = std::max(t.x(), x);
  y = std::max(t.y(), y);
  if (x + width > t.x() + t.width()) x = t.x() + t.width() - width;
  if (y + height > t.y() + t.height()) y = t.y() + t.height() - height;
  const QSizeF minimum = w->minimumSize();
  if (width < minimum.width()) {
    if (x + minimum.width() > t.x() + t.width()) x -= minimum.width() - width;
    width = minimum.width();
  }
  if (height < minimum.height()) {
    if (y + minimum.height() > t.y() + t.height()) y -= minimum.height() - height;
    height = minimum.height();
  }
  const QRectF target(x, y, width, height);
  // Joining every space has no counterpart here; the frame is all that moves.
  if (isFullScreen()) {
    w->showNormal();
    screens_.SetFrame(w, target);
    w->showFullScreen();
  } else {
    screens_.SetFrame(w, target);
  }
}

void TitleControlsView::setPriorityBtnEnable(bool enabled) {
  btnCameraPriority_->setEnabled(enabled);
  btnPCPriority_->setEnabled(enabled);
}

void TitleControlsView::setButtonTitleAtState(QPushButton* button, bool selected) {
  button->setProperty("imageName", selected ? kSelectedImage : kNotSelectedImage);
  const QPixmap image = ui::Image(selected ? kSelectedImage : kNotSelectedImage);
  button->setIcon(image.isNull() ? QIcon() : QIcon(image));
  button->setStyleSheet(selected ? "QPushButton { color: black; background-color: rgb(214, 214, 214); border: none; }"
                                 : "QPushButton { color: rgb(170, 170, 170); background-color: rgb(58, 58, 58); "
                                   "border: none; }");
}

QString TitleControlsView::ButtonImageName(const QPushButton* button) { return button->property("imageName").toString(); }

void TitleControlsView::setPCModeOn() {
  setButtonTitleAtState(btnPCPriority_, true);
  setButtonTitleAtState(btnCameraPriority_, false);
}

void TitleControlsView::setCAMERAModeOn() {
  setButtonTitleAtState(btnPCPriority_, false);
  setButtonTitleAtState(btnCameraPriority_, true);
}

void TitleControlsView::updateMenuState() {
  if (TetherTask* task = gTetherTask.load()) task->updateMenuState();
}

bool TitleControlsView::isFullScreen() const {
  const QWidget* w = window();
  return w && w->isFullScreen();
}

double TitleControlsView::getRemovableVolumeParentViewHeight() const {
  return removableVolumeParentView_ && removableVolumeParentView_->isVisible() ? removableVolumeParentView_->height() : 0;
}

long TitleControlsView::TitleControlsViewCallback(int function, void* data) {
  auto* view = static_cast<TitleControlsView*>(data);
  if (!view) return 0;
  if (function == kShortcutDisplay) {
    view->didPushChangeDisplay();
    return 1;
  }
  if (function == kShortcutPriority) {
    const bool camera = view->services_ && view->services_->GetCurrentAppPriorityMode() == kCameraPriority;
    view->changePriority(camera ? view->btnPCPriority_ : view->btnCameraPriority_);
    return 1;
  }
  // Not this pane's: a panel that acts on it clears the busy flag.
  return 0;
}
