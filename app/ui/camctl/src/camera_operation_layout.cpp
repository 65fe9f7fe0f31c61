// The camera-operation column's responsive layout: the screen-control strip, the live view and the
// shooting panel, each in the size class of the column's width. Main thread. Frames given in the
// column's own terms (y up from its bottom edge) are turned to Qt's (y down) here.
#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <algorithm>

#include "camctl/battery_state_disp_view.h"
#include "camctl/camera_controls_view.h"
#include "camctl/camera_operation_controller.h"
#include "camctl/media_state_disp_view.h"
#include "camctl/screen_controls_view.h"
#include "liveview/focus_limiter_view.h"
#include "liveview/lens_zoom_pos_view.h"
#include "liveview/liveview.h"

namespace {

constexpr int kScreenControlMs = 200, kScreenDisplayMs = 100, kShootControlMs = 200;
constexpr int kRightMargin = 20;  // the column leaves this much free on its right
constexpr int kCardMarginWide = 1, kCardMarginOther = 20;
constexpr int kBaseY = 15;  // the shooting panel's base above the column's bottom edge

// Per size class: the panel's height, and the strips' bottom above the column's bottom edge with
// their left edges from the live view's centre.
struct ShootLayout {
  int panelHeight, stripY, limiterFromCentre, zoomFromCentre;
};
constexpr ShootLayout kShoot[3] = {{122, 86, 156, 176}, {187, 151, 156, 176}, {249, 216, 78, 98}};

int Px(double v) { return static_cast<int>(v); }

}  // namespace

bool CameraOperationController::Animate(int part, long sizeClass, int ms,
                                        const std::vector<std::pair<QWidget*, QRect>>& frames) {
  const bool changed = _windowMode[part] != sizeClass;
  _windowMode[part] = sizeClass;
  if (!changed || !animate_) {
    for (const auto& [view, rect] : frames)
      if (view) view->setGeometry(rect);
    if (changed) ++animations_[part];
    return false;
  }
  ++animations_[part];
  auto* group = new QParallelAnimationGroup(view_);
  for (const auto& [view, rect] : frames) {
    if (!view) continue;
    auto* a = new QPropertyAnimation(view, "geometry", group);
    a->setDuration(ms);
    a->setEndValue(rect);
    a->setEasingCurve(QEasingCurve::Linear);
    group->addAnimation(a);
  }
  group->start(QAbstractAnimation::DeleteWhenStopped);
  return true;
}

void CameraOperationController::PlaceLiveImage(Liveview& live, bool animated, int ms) {
  // A newer layout takes over from a move still running: it starts where that one got to.
  if (imagePosAnimation_) imagePosAnimation_->stop();
  if (!animated) {
    live.setImagePos({double(m_pMainScreen->x()), double(m_pMainScreen->y())});
    return;
  }
  const liveview::PointD from = live.imagePos(), to = live.centredImagePos();
  auto* move = new QVariantAnimation(&live);
  move->setDuration(ms);
  move->setEasingCurve(QEasingCurve::Linear);
  move->setStartValue(QPointF(from.x, from.y));
  move->setEndValue(QPointF(to.x, to.y));
  QObject::connect(move, &QVariantAnimation::valueChanged, &live, [&live](const QVariant& value) {
    const QPointF p = value.toPointF();
    live.placeImageAt({p.x(), p.y()});
  });
  imagePosAnimation_ = move;
  move->start(QAbstractAnimation::DeleteWhenStopped);
}

void CameraOperationController::setScreenControlPane(double width, double height) {
  if (!view_ || !screenControlsView_ || !mediaStateDispView_ || !batteryStateDispView_) return;
  const int sizeClass = ScreenControlClass(width);
  view_->resize(Px(width), Px(height));
  KVTWinScreenControlItem& card = *m_pPanelSDCard;
  card.SetMargin(card.marginLeft(), card.marginTop(), sizeClass == 0 ? kCardMarginWide : kCardMarginOther,
                 card.marginBottom());
  screenControlsView_->setScreenControlPane(sizeClass);
  m_pPanelLiveViewSwitch->SetSize(screenControlsView_->width(), screenControlsView_->height());
  batteryStateDispView_->setBatteryControlPane(sizeClass);
  m_pPanelBattery->SetSize(batteryStateDispView_->width(), batteryStateDispView_->height());
  KVTWinScreenControlPane& pane = *m_pScreenControlPane;
  pane.SetSize(Px(width), Px(height));
  pane.WidthCenge(static_cast<unsigned long>(std::max(0.0, width)));

  const long offset = pane.sizeClass() == 0 ? batteryStateDispView_->getBatteryHiddenOffset() : 0;
  auto at = [](QWidget* v, const KVTWinProperty& item, long dx = 0) {
    return QRect(static_cast<int>(item.x() + dx), static_cast<int>(item.y()), v->width(), v->height());
  };
  Animate(0, sizeClass, kScreenControlMs,
          {{screenControlsView_, at(screenControlsView_, *m_pPanelLiveViewSwitch)},
           {mediaStateDispView_, at(mediaStateDispView_, card, offset)},
           {batteryStateDispView_, at(batteryStateDispView_, *m_pPanelBattery)}});
  screenControlsView_->QWidget::update();
}

void CameraOperationController::setScreenDisplayPane(double width, double height) {
  Liveview* live = liveView();
  if (!view_ || !live || !screenControlsView_ || !batteryStateDispView_) return;
  const int W = Px(width), H = Px(height);
  const int S = screenControlsView_->height(), B = batteryStateDispView_->height();
  int liveHeight, originY;
  if (W >= 853) liveHeight = H - S - 2 - 122, originY = 123;
  else if (W >= 524) liveHeight = H - S - 2 - 187, originY = 188;
  else if (W > 476) liveHeight = H - S - B - 4 - 187, originY = 188;
  else liveHeight = H - S - B - 4 - 249, originY = 250;
  liveHeight = std::max(0, liveHeight);
  const int sizeClass = ScreenDisplayClass(width);
  live->setGeometry(0, H - originY - liveHeight, std::max(0, W - kRightMargin), liveHeight);
  live->QWidget::update();
  live->setScreenDisplayPane(sizeClass);
  const liveview::SizeD image = live->getImageViewSize();
  m_pMainScreen->SetSize(static_cast<long>(image.width), static_cast<long>(image.height));
  m_pScreenDisplayPane->SetSize(W, live->height());
  m_pScreenDisplayPane->WidthCenge(static_cast<unsigned long>(std::max(0, W)));
  PlaceLiveImage(*live, Animate(1, sizeClass, kScreenDisplayMs, {}), kScreenDisplayMs);
}

void CameraOperationController::setShootControlPane(double width, double height) {
  if (!view_ || !cameraControlsView_) return;
  const int W = Px(width), H = Px(height);
  const int sizeClass = ShootControlClass(width);
  const int baseWidth = CameraControlsView::kBaseWidth[sizeClass];
  const int baseHeight = CameraControlsView::kBaseHeight[sizeClass];
  cameraControlsView_->setShootControlPane(static_cast<CameraControlsView::SizeClass>(sizeClass));
  m_pCameraPane->SetSize(baseWidth, baseHeight);
  m_pShootControlPane->SetSize(W, kShoot[sizeClass].panelHeight);
  m_pCameraPane->WidthCenge(static_cast<unsigned long>(std::max(0, W)));
  baseHeight_ = baseHeight;
  const QRect base((W - kRightMargin - baseWidth) / 2, H - kBaseY - baseHeight, baseWidth, baseHeight);
  std::vector<std::pair<QWidget*, QRect>> frames = {{cameraControlsView_, base}};
  // The live view's centre from the frame setScreenDisplayPane gives it (x 0, the column's width
  // less the margin), not from its present frame: at start the live view has no size yet, and the
  // strips would hang off the column's left edge until the window is resized.
  const int centre = std::max(0, W - kRightMargin) / 2;
  const long windowType = sizeClass == 2 ? LensZoomPosView::kCompact : 0;
  const ShootLayout& s = kShoot[sizeClass];
  if (focusLimiterView_) {
    focusLimiterView_->resize(windowType);
    const QSize size = focusLimiterView_->size();
    frames.push_back({focusLimiterView_, QRect(centre - s.limiterFromCentre, H - s.stripY - size.height(), size.width(),
                                               size.height())});
    focusLimiterView_->raise();
  }
  if (lensZoomPosView_) {
    lensZoomPosView_->resize(windowType);
    const QSize size = lensZoomPosView_->size();
    frames.push_back(
        {lensZoomPosView_, QRect(centre - s.zoomFromCentre, H - s.stripY - size.height(), size.width(), size.height())});
    lensZoomPosView_->raise();
  }
  Animate(2, sizeClass, kShootControlMs, frames);
  cameraControlsView_->QWidget::update();
}
