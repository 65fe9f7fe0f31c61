/*
 * Draws the panel's flat buttons and pop-ups, and puts a check before the menu of a setting that
 * the camera's hard switch may hold. A click reaches mouseDown, which opens the menu at once or
 * asks the CameraControlsView whether the setting is held and then whether to go on. Once agreed,
 * confirmed sets the switch in the background and opens the menu on the main queue, usually with a
 * list read anew. These steps run one after another at later times, so the button is held by
 * QPointer and tested again.
 */
#include "camctl/camera_panel_buttons.h"

#include <QPainter>

#include "camctl/camera_controls_view.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "port/dispatch.h"

namespace {

constexpr long kCameraBusy = 4102;
constexpr long kHardSwitchComputer = 2;
constexpr double kDisabledPictureOpacity = 0.45;

QColor Grey(int n) { return QColor(n, n, n); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The right inset keeps the centred title off whatever is drawn at that edge; CPopUpButton passes
// 12 to leave room for its arrows.
void DrawTitle(QWidget* control, const QString& title, const QColor& colour, int rightInset) {
  QPainter p(control);
  p.setPen(colour);
  p.drawText(control->rect().adjusted(4, 0, -rightInset, 0), Qt::AlignCenter, title);
}

}  // namespace

CHoverButton::CHoverButton(QWidget* parent)
    : port::appkit::Button(parent), FlatBorder(this, camctl::kFaceGrey, camctl::kHoverFaceGrey) {
  setBorderColor(Grey(camctl::kBorderGrey));
  setBorderWidth(1.0);
}

void CHoverButton::paintEvent(QPaintEvent*) {
  paint(this);
  DrawTitle(this, text(), isEnabled() ? QColor(220, 220, 220) : Grey(110), 4);
}

CPopUpButton::CPopUpButton(QWidget* parent)
    : port::appkit::PopUpButton(parent), FlatBorder(this, camctl::kFaceGrey, camctl::kHoverFaceGrey) {
  setBorderColor(Grey(camctl::kBorderGrey));
  setBorderWidth(1.0);
  // A click goes through the hard-switch check instead of opening the menu at once.
  QObject::disconnect(this, &QPushButton::clicked, this, nullptr);
  // Has to follow the disconnect, which would drop this connection as well.
  QObject::connect(this, &QPushButton::clicked, this, [this] { mouseDown(); });
}

void CPopUpButton::setTitleColor(const QColor& colour) {
  titleColour_ = colour;
  QWidget::update();
}

// A colour given to setTitleColor lasts until the next selection change, so set it after
// selecting; an invalid colour means the default for the enabled state.
void CPopUpButton::SelectionChanged() {
  port::appkit::PopUpButton::SelectionChanged();
  titleColour_ = QColor();
  QWidget::update();
}

void CPopUpButton::paintEvent(QPaintEvent*) {
  paint(this);
  const QColor text = titleColour_.isValid() ? titleColour_ : isEnabled() ? QColor(230, 230, 230) : Grey(120);
  const QPixmap picture = facePicture();
  if (!picture.isNull()) {
    QPainter p(this);
    // Out of use, the picture dims as a title greys.
    if (!isEnabled()) p.setOpacity(kDisabledPictureOpacity);
    // Fits the picture inside a 2-pixel border without distorting it: a 40x20 picture on a 28x24
    // button has 24x20 to fill, becomes 24x12 and is drawn at (2, 6).
    const QSize size = picture.size().scaled(this->size() - QSize(4, 4), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), picture);
    return;
  }
  DrawTitle(this, this->text(), text, 12);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(isEnabled() ? QColor(200, 200, 200) : Grey(100));
  const double x = width() - 8, y = height() / 2.0;
  p.drawPolygon(QPolygonF({QPointF(x - 3, y + 1), QPointF(x + 3, y + 1), QPointF(x, y + 5)}));
  p.drawPolygon(QPolygonF({QPointF(x - 3, y - 1), QPointF(x + 3, y - 1), QPointF(x, y - 5)}));
}

// An empty result marks a setting with no hard switch, and mouseDown then opens the menu without
// asking.
std::string CPopUpButton::hardSwitchName() const {
  if (identifier_ == "ShutterSpeed") return "SHUTTER_SPEED";
  if (identifier_ == "ISO") return "ISO";
  if (identifier_ == "FocusMode") return "FOCUS_MODE";
  return {};
}

void CPopUpButton::mouseDown() {
  if (!isEnabled()) return;
  const std::string name = hardSwitchName();
  CameraControlsView* panel = cameraControlsView_;
  // Only a setting the camera's switch really holds asks first; any other opens at once.
  if (name.empty() || !panel) {
    Open();
    return;
  }
  QPointer<CPopUpButton> self(this);
  panel->AskHeldByHardSwitch(name, [self, name](bool held) {
    if (!self || !self->cameraControlsView_) return;
    if (!held) {
      self->Open();
      return;
    }
    // Counted before the question is put; confirmed uses this number to tell whether there was a
    // list to fall back on.
    const int itemCount = self->NumberOfItems();
    self->cameraControlsView_->ConfirmHardSwitch(name, [self, name, itemCount](bool agreed) {
      // Not asked: the switch was no longer the camera's when looked at again (a refresh between
      // the two reads), so the menu opens as it would have at once. A declined question never
      // comes here.
      port::dispatch::MainQueue()->Async([self, name, itemCount, agreed] {
        if (!self) return;
        if (agreed)
          self->confirmed(name, itemCount);
        else
          self->Open();
      });
    });
  });
}

// The controller is referenced here, before the background work starts, and each way out of that
// work must release it once.
void CPopUpButton::confirmed(const std::string& name, int itemCount) {
  CameraControlsView* panel = cameraControlsView_;
  if (!panel) return;
  KVTCtrlCamera* ctrl = panel->camera();
  ctrl->AddRef();
  QPointer<CPopUpButton> self(this);
  panel->RunInBackground([self, ctrl, name, itemCount] {
    ctrl->SetHardSwitch(kHardSwitchComputer);
    CKVCamera* kv = CKVCamera::GetInstance();
    // ISO has no key here, so it skips the capability update and goes straight to reading its
    // list.
    const char* key = name == "SHUTTER_SPEED" ? "ShutterSpeed" : name == "FOCUS_MODE" ? "FocusMode" : nullptr;
    // The update is called only when the earlier tests pass. If it answers kCameraBusy and the
    // menu had items, the menu opens with those; an empty one goes on to the read below.
    if (key && kv && kv->IsUseCameraCapInfoSupport() && ctrl->UpdateCameraCapsInfoIsControlCamera(key) == kCameraBusy &&
        itemCount >= 1) {
      port::dispatch::MainQueue()->Async([self] {
        if (self) self->Open();
      });
      ctrl->Release();
      return;
    }
    // Plain copies, so the main-queue block fills the menu without touching the controller
    // released before it.
    std::vector<std::string> names;
    std::vector<long> values;
    std::string current;
    if (name == "SHUTTER_SPEED") {
      names = ctrl->GetShutterSpeedDeviceCapNames(0);
      values = ctrl->GetShutterSpeedDeviceCapValues(0);
      current = ctrl->GetShutterSpeedStr();
    } else if (name == "ISO") {
      names = ctrl->GetIsoSensitivityDeviceCapNames();
      values = ctrl->GetIsoSensitivityDeviceCapValues();
      current = ctrl->GetIsoSensitivityStr();
    } else {
      names = ctrl->GetFocusModeDeviceCapNames();
      values = ctrl->GetFocusModeDeviceCapValues();
      current = ctrl->GetFocusModeStr();
    }
    ctrl->Release();
    port::dispatch::MainQueue()->Async([self, names, values, current] {
      if (!self) return;
      self->RemoveAllItems();
      // The lists may differ in length: five names with four values add at most four items, and
      // empty names are skipped.
      const std::size_t n = std::min(names.size(), values.size());
      for (std::size_t i = 0; i < n; ++i)
        if (!names[i].empty()) self->AddItem(Q(names[i]), values[i]);
      self->SelectItemWithTitle(Q(current));
      self->Open();
    });
  });
}

void CPopUpImageButton::setCurrentImage(const QPixmap& image) {
  image_ = image;
  QWidget::update();
}
