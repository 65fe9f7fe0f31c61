/*
 * Paints the live view as a tree of layers and lays ordinary child widgets (scrollers, labels,
 * overlay hosts) above it. Layers count y from the bottom and widgets from the top, so positions
 * pass through a flip on the way from one to the other. A layout pass sizes the base layer in
 * setScreenDisplayPane, then placeImageAt positions it and calls doRotate, which turns the image
 * and goes on to resizeDocumentView and PlaceScrollers. That last part reads the zoom and rotation
 * from the shared controller and the picture's measures from geometry_.
 */
#include "liveview/liveview.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <cmath>

#include "access/korvanelr_property.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/win_layout.h"
#include "liveview/crop_area_frame_view.h"
#include "liveview/guideline_view.h"
#include "liveview/hand_tool_image_layer.h"
#include "liveview_interaction/preview_hand_tool_view.h"
#include "port/appkit/geometry.h"
#include "tool_cursor.h"
#include "ui/images.h"
#include "ui/texts.h"

using liveview::LiveLayer;
using liveview::PointD;
using liveview::RectD;
using liveview::SizeD;

namespace {

constexpr double kBackgroundGrey = 76.0 / 255.0;
constexpr double kDarkBackgroundGrey = 31.0 / 255.0;
constexpr double kResultLabelHeight = 20;

// The zoom tools' cursor: a magnifier with a plus or minus.
QCursor ZoomCursor(const char* name, bool plus) {
  return liveview::ToolCursor(name, [plus](QPainter& p) {
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
    p.drawLine(QPointF(10.5, 10.5), QPointF(15, 15));
    p.setPen(QPen(Qt::black, 1.5));
    // The lens spans 1.5 to 11.5 on both axes, so its centre is 6.5, 6.5. The plus is the minus
    // with an upright stroke added through that point.
    p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    if (plus) p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
  });
}

// Turns a bottom-up frame into a widget rectangle and rounds it to whole pixels. A frame at y 40
// with height 20, in a space 500 high, gets its top at 500 - 40 - 20 = 440.
QRect QtFrame(const RectD& r, double spaceHeight) {
  return port::appkit::FlipFrame(QRectF(r.x, r.y, r.width, r.height), spaceHeight).toRect();
}

// The settings record as the camera object's settings interface reads it; zeros without one.
_KORVANELR_PROPERTY ReadSettings() {
  _KORVANELR_PROPERTY record{};
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr && camera->m_pPropertyIF != nullptr) camera->m_pPropertyIF->ReadProperty(&record);
  return record;
}

}  // namespace

// Build must come first, because the rest of the constructor uses the layers it makes. Build in
// turn asks GetInstance for the controller, since Controller() has nothing to return before
// setKvtController.
Liveview::Liveview(Key key, QWidget* parent) : NSBaseView(key, parent) {
  Build();
  // initialize: the process-wide controller, with one reference of the view's own.
  KVTCtrlLiveview* controller = KVTCtrlLiveview::GetInstance();
  controller->AddRef();
  setKvtController(controller);
  controller->setShowCtrl(1);
  controller->m_dZoomImageX = controller->m_dZoomImageY = 0;
  // The zoom is kept in percent; resizeDocumentView divides it by 100, so this is a factor of 1.
  controller->m_nZoomValue.store(100);
  backgroundColor_ = QColor::fromRgbF(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey, 1);
  const KVTCtrlLiveview::DisplayPointPair point = controller->DisplayPointNow();
  _currentPos = {double(point.x), double(point.y)};
  // Both frame views are of one class and share geometry_; this flag is what makes one of them the
  // mask-setting view.
  _maskSettingView->setMaskSetting(true);
  _cropAreaFrameView->setMaskSetting(false);
  registerKVTCallBack();
}

Liveview::~Liveview() { UnregisterShortcuts(); }

// The cast holds as long as the stored controller is the one the constructor put there.
KVTCtrlLiveview* Liveview::Controller() const { return static_cast<KVTCtrlLiveview*>(kvtController()); }

// The layer tree owns its layers through unique_ptr. Each raw pointer is therefore taken before
// the move and stays usable only while root_ keeps the tree.
void Liveview::Build() {
  setMouseTracking(true);
  root_ = std::make_unique<LiveLayer>("root");
  // Only the root needs the hook, since setNeedsDisplay climbs to the top of the tree before
  // calling it. The call is qualified because the live view also answers an update that takes an
  // event code.
  root_->setDisplayHook([this] { QWidget::update(); });
  _liveBaseView = root_->addSublayer(std::make_unique<LiveLayer>("base"));
  _liveBaseView->setClipsToBounds(true);
  auto image = std::make_unique<liveview::LiveviewImageView>(KVTCtrlLiveview::GetInstance());
  _liveImageView = image.get();
  _liveBaseView->addSublayer(std::move(image));
  // Identifiers decide the stacking: addSublayer sorts by plain string comparison, and later
  // siblings are painted on top. "20-mask" thus lies under "30-crop", and "70-hand-tool" above
  // "60-overlay". Renaming a layer can move it.
  auto maskView = std::make_unique<liveview::PictureLayer>("20-mask");
  _liveMaskView = maskView.get();
  _liveBaseView->addSublayer(std::move(maskView));
  auto crop = std::make_unique<liveview::CropAreaFrameView>("30-crop", geometry_);
  _cropAreaFrameView = crop.get();
  _liveBaseView->addSublayer(std::move(crop));
  auto mask = std::make_unique<liveview::CropAreaFrameView>("31-mask-setting", geometry_);
  _maskSettingView = mask.get();
  _liveBaseView->addSublayer(std::move(mask));
  auto guideline = std::make_unique<liveview::GuidelineView>();
  _guidelineView = guideline.get();
  _liveBaseView->addSublayer(std::move(guideline));
  _overlayContainer = _liveBaseView->addSublayer(std::make_unique<LiveLayer>("60-overlay"));
  _handToolContainer = _liveBaseView->addSublayer(std::make_unique<LiveLayer>("70-hand-tool"));
  auto handTool = std::make_unique<liveview::HandToolImageLayer>();
  handToolImage_ = handTool.get();
  _handToolContainer->addSublayer(std::move(handTool));
  _cropAreaFrameView->setHidden(true);
  _maskSettingView->setHidden(true);
  _guidelineView->setHidden(true);
  _liveMaskView->setHidden(true);

  // The callback reads geometry_ on every call, so the image view gets the current shares, not
  // those from build time. Shares of 0.9 and 0.5 give 0.45 of the picture.
  _liveImageView->setValidAFShare([this] {
    const liveview::DisplayGeometry g = geometry_.Get();
    return SizeD{g.validShareX * g.afShareX, g.validShareY * g.afShareY};
  });
  _liveImageView->setSpoitArea([this](RectD r) -> std::optional<RectD> {
    const liveview::DisplayGeometry g = geometry_.Get();
    const std::optional<RectD> f = liveview::ScaledFrame(g.maskFrame, g.sourceWidth, g.sourceHeight, r.width);
    if (!f) return std::nullopt;
    return f;
  });

  // First among the children: the scrollers, labels and the AF-area overlay lie above it.
  overlayHost_ = new QWidget(this);
  // With this attribute Qt delivers no mouse events to the host or its children, so the overlay
  // image does not block presses meant for the live view beneath.
  overlayHost_->setAttribute(Qt::WA_TransparentForMouseEvents);
  overlayHost_->setAttribute(Qt::WA_NoSystemBackground);
  _overlayImageView = new OverlayImageView(overlayHost_);
  _overlayImageView->changeAlphaVal(50);
  _overlayImageView->setOverlayMoveDelegate(this);
  previewHost_ = new QWidget(this);
  previewHost_->setAttribute(Qt::WA_TransparentForMouseEvents);
  previewHost_->setAttribute(Qt::WA_NoSystemBackground);
  _previewHandToolView = new PreviewHandToolView(previewHost_);
  _previewHandToolView->hide();

  _hScroller = new LiveviewScroller(Qt::Horizontal, this);
  _vScroller = new LiveviewScroller(Qt::Vertical, this);
  for (LiveviewScroller* scroller : {_hScroller, _vScroller}) {
    scroller->setDelegate(this);
    // Qt emits actionTriggered for user actions but not for setValue, so the values PlaceScrollers
    // sets do not come back here as scrolling.
    QObject::connect(scroller, &QAbstractSlider::actionTriggered, this,
                     [this, scroller](int action) { ScrollerAction(scroller, action); });
  }
  _hScroller->hide();
  _vScroller->hide();
  _lbl_rate = new QLabel(this);
  _lbl_rate->setStyleSheet("color: rgb(230, 230, 230); background: transparent;");
  _lbl_rate->setGeometry(6, 4, 160, 16);
  _lblResult = new QLabel(this);
  _lblResult->setAlignment(Qt::AlignCenter);
  _lblResult->setStyleSheet("color: white; background: transparent;");
  _lblResult->hide();
  _lblComaraModeRawBR = new QLabel(this);
  _lblComaraModeRawBR->setWordWrap(true);
  _lblComaraModeRawBR->setAlignment(Qt::AlignCenter);
  _lblComaraModeRawBR->setStyleSheet("color: white; border: 1px solid white; background: transparent;");
  _lblComaraModeRawBR->setText(ui::Text("ComaraMode_Raw_BR_Warning"));
  // The text is measured wrapped to at most 500 pixels, and the label is padded around the result.
  // Text of 300 by 40 gives a label of 308 by 50, or 308 by 62 when the first system language is
  // French or Russian.
  const QRect text = _lblComaraModeRawBR->fontMetrics().boundingRect(QRect(0, 0, 500, 500), Qt::TextWordWrap,
                                                                     _lblComaraModeRawBR->text());
  const QString language = QLocale::system().uiLanguages().value(0);
  const int extra = language.startsWith("fr") || language.startsWith("ru") ? 22 : 10;
  _lblComaraModeRawBR->resize(text.width() + 8, text.height() + extra);
  _lblComaraModeRawBR->hide();
  ShowInitialImage();
}

// Completes the set-up after construction: connects the image view's delegates, resets zoom and
// position, reads the settings and registers the shortcuts that the destructor removes.
void Liveview::initializeProperty() {
  setLiveScreenBackgroundColor();
  _liveImageView->setDelegate(this);
  _liveImageView->setChangeFrameDelegate(this);
  SetScrollers(false);
  isZooming = 100;
  _currentPos = {0, 0};
  _rotateScaleFactor = 1;
  const SizeD bounds = _liveImageView->boundsSize();
  // Negative sizes are raised to zero first, because converting a negative double to an unsigned
  // type is undefined.
  Controller()->SetLiveViewSize(static_cast<unsigned long>(std::max(0.0, bounds.width)),
                                static_cast<unsigned long>(std::max(0.0, bounds.height)));
  isOnScroller_->store(false);
  _isDispFPS = ReadSettings().DisplayFramerate != 0;
  _lbl_rate->setVisible(_isDispFPS);
  doRotate();
  RegisterShortcuts();
  _lblResult->clear();
  _lblResult->hide();
}

void Liveview::initPanelLiveview(KVTWinProperty* pane) {
  if (pane == nullptr) return;
  // The pane's geometry counts from the window's top-left corner.
  const QPoint inWindow = mapTo(window(), QPoint(0, 0));
  pane->SetPos(inWindow.x(), inWindow.y());
  pane->SetSize(width(), height());
  pane->SetMargin(1, 1, 1, 1);
  pane->SetAlignWide(0, 3, 0);
  pane->SetAlignMiddle(0, 3, 0);
  pane->SetAlignNarrow(0, 3, 0);
}

// Sizes the image to the widget but leaves the base layer's origin alone. placeImageAt has to
// follow, to position the base and put the rotation back into the frames set here.
void Liveview::setScreenDisplayPane(long) {
  const SizeD image = liveview::ImageSizeForPane(width(), height());
  RectD base = _liveBaseView->frame();
  base.width = image.width;
  base.height = image.height;
  _liveBaseView->setFrame(base);
  _liveImageView->setFrame({0, 0, image.width, image.height});
  _handToolContainer->setFrame({0, 0, image.width, image.height});
  _overlayContainer->setFrame({0, 0, image.width, image.height});
  for (LiveLayer* layer : {static_cast<LiveLayer*>(_cropAreaFrameView), static_cast<LiveLayer*>(_maskSettingView),
                           static_cast<LiveLayer*>(_guidelineView), static_cast<LiveLayer*>(_liveMaskView)})
    layer->setFrame({0, 0, image.width, image.height});
  _lblResult->resize(static_cast<int>(image.width), static_cast<int>(kResultLabelHeight));
  setCursor(_currentCursorType);
  const QSize label = _lblComaraModeRawBR->size();
  // The warning is centred over the image if it fits its width, otherwise it starts at the
  // widget's left edge. For an image at x 10 that is 400 wide, a label of 200 starts at 10 + 200 -
  // 100 = 110.
  const double x = label.width() <= base.width ? base.x + base.width / 2 - label.width() / 2.0 : 0;
  const double y = base.y + base.height / 2 - label.height() / 2.0;
  _lblComaraModeRawBR->setGeometry(QtFrame({x, y, double(label.width()), double(label.height())}, height()));
  imageViewWidth_ = image.width;
  imageViewHeight_ = image.height;
  PlaceOverlayHost();
  PlacePreviewHost();
}

SizeD Liveview::getImageViewSize() const {
  return {_liveBaseView->boundsSize().width, _liveBaseView->boundsSize().height - _lblResult->height()};
}

// The point passed in has no effect: the image is always centred in the widget.
void Liveview::setImagePos(PointD) { placeImageAt(centredImagePos()); }

PointD Liveview::centredImagePos() const {
  const SizeD base = _liveBaseView->boundsSize();
  return {(width() - base.width) / 2, (height() - base.height) / 2};
}

PointD Liveview::imagePos() const { return {_liveBaseView->frame().x, _liveBaseView->frame().y}; }

// The origin is the base layer's lower left corner, counted from the bottom of the widget.
// doRotate comes last because it works from the base size and lays out everything that depends on
// the image.
void Liveview::placeImageAt(PointD origin) {
  const SizeD base = _liveBaseView->boundsSize();
  const double x = origin.x, y = origin.y;
  _liveBaseView->setFrameOrigin({x, y});
  // With y pointing up, subtracting the label's height puts it directly below the image. For y 60
  // and height 20 it fills 40 to 60 from the bottom.
  _lblResult->setGeometry(QtFrame({x, y - _lblResult->height(), base.width, double(_lblResult->height())}, height()));
  _liveImageView->setFrameOrigin({0, 0});
  PlaceOverlayHost();
  PlacePreviewHost();
  doRotate();
}

void Liveview::hideLiveView(bool hide) { _liveImageView->setHidden(hide); }

void Liveview::showLabelResult() {
  _lblResult->clear();
  _lblResult->show();
}

void Liveview::hideLabelResult() { _lblResult->hide(); }

void Liveview::resizeEvent(QResizeEvent* event) {
  NSBaseView::resizeEvent(event);
  // The root must match the widget, because its height is what the base layer's frame is flipped
  // against. The image itself is not resized here; that takes a call to setScreenDisplayPane.
  root_->setFrame({0, 0, double(width()), double(height())});
  // The children over the layers count from the top, the layers from the bottom.
  PlaceScrollers();
  PlaceOverlayHost();
  PlacePreviewHost();
}

void Liveview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), backgroundColor_);
  root_->render(painter, height());
}

void Liveview::setLiveScreenBackgroundColor() {
  // Any value other than 1 gives the lighter grey, including the zero that ReadSettings returns
  // without a camera.
  const double g = ReadSettings().lvImageAreaBackColor == 1 ? kDarkBackgroundGrey : kBackgroundGrey;
  backgroundColor_ = QColor::fromRgbF(g, g, g, 1);
  QWidget::update();
}

void Liveview::setCursor(unsigned long type) {
  // Remembered so that setScreenDisplayPane can apply the same cursor again; an unknown type shows
  // the arrow.
  _currentCursorType = type;
  switch (type) {
    case kCursorZoomIn: QWidget::setCursor(ZoomCursor("CUR_ZOOM_16_P", true)); break;
    case kCursorZoomOut: QWidget::setCursor(ZoomCursor("CUR_ZOOM_16_M", false)); break;
    case kCursorOpenHand: QWidget::setCursor(Qt::OpenHandCursor); break;
    case kCursorClosedHand: QWidget::setCursor(Qt::ClosedHandCursor); break;
    default: QWidget::setCursor(Qt::ArrowCursor); break;
  }
}

// The picture shown without a camera image: the resource's, or a dark 4:3 plate with a light rim.
void Liveview::ShowInitialImage() {
  QImage initial = ui::Image("InitliveViewImage").toImage();
  if (initial.isNull()) {
    initial = QImage(640, 480, QImage::Format_RGB32);
    initial.fill(QColor(40, 40, 40));
    QPainter p(&initial);
    p.setPen(QPen(QColor(90, 90, 90), 4));
    // A pen 4 wide reaches 2 to each side of its line, so an inset of 2 makes the rim cover
    // exactly 0 to 640 and 0 to 480 with nothing cut off.
    p.drawRect(QRectF(2, 2, 636, 476));
  }
  _liveImageView->setImage(std::move(initial));
}

// Scrollers --------------------------------------------------------------------------------------

void Liveview::SetScrollers(bool shown) {
  // Repeated calls with the same state stop here, so the two counters count real changes only.
  if (shown == _hasScrollers) return;
  _hasScrollers = shown;
  ++(shown ? scrollerAdds_ : scrollerRemovals_);
  _hScroller->setVisible(shown);
  _vScroller->setVisible(shown);
  PlaceScrollers();
}

void Liveview::PlaceScrollers() {
  // Just outside the image: below it and to its right, over the visible extent of the turned image.
  const RectD base = _liveBaseView->frame();
  const RectD image = _liveImageView->frame();
  const bool sideways = liveview::RotationForCode(Controller()->GetRotateStat()).sideways;
  const double w = sideways ? image.height * _rotateScaleFactor : base.width;
  const double x = base.x + (base.width - w) / 2;
  _hScroller->setGeometry(QtFrame({x, base.y - kScrollerWidth, w, kScrollerWidth}, height()));
  _vScroller->setGeometry(QtFrame({x + w, base.y, kScrollerWidth, base.height}, height()));
  // Keeping the visible extent at 1 or more stops an empty image from giving a page step of zero.
  const double visibleW = std::max(1.0, w), visibleH = std::max(1.0, base.height);
  // The range is the part of the document that does not fit. A document 900 wide with 600 visible
  // scrolls from 0 to 300; one that fits gets the range 0 to 0.
  _hScroller->setRange(0, static_cast<int>(std::max(0.0, _documentSize.width - visibleW)));
  _vScroller->setRange(0, static_cast<int>(std::max(0.0, _documentSize.height - visibleH)));
  _hScroller->setPageStep(static_cast<int>(visibleW));
  _vScroller->setPageStep(static_cast<int>(visibleH));
  _hScroller->setValue(static_cast<int>(_scrollPoint.x));
  // The scroll point counts from the bottom; a vertical scroller from the top.
  _vScroller->setValue(_vScroller->maximum() - static_cast<int>(_scrollPoint.y));
}

// Document view ----------------------------------------------------------------------------------

void Liveview::resizeDocumentView(bool isLive) {
  // Works out how far the zoomed picture can be moved and in what steps, then derives the document
  // size and scroll point from that. With a fitted size of 600 by 400 and zoom 200, the zoomed
  // size is 1200 by 800 and the excess of a still picture 600 by 400; at zoom 100 the excess is
  // zero.
  KVTCtrlLiveview* c = Controller();
  const liveview::DisplayGeometry g = geometry_.Get();
  const float z = static_cast<float>(c->GetZoomValue()) / 100.0f;
  const SizeD view = _liveImageView->boundsSize();
  const SizeD source = isLive ? SizeD{g.liveImageWidth, g.liveImageHeight} : _liveImageView->imageSize();
  const double s = liveview::ImageScale(view, source);
  // If no finite scale comes back, the view's own size stands in for the fitted one, so the
  // figures below stay usable.
  SizeD fitted = std::isfinite(s) ? SizeD{source.width * s, source.height * s} : view;
  fitted = {static_cast<float>(fitted.width), static_cast<float>(fitted.height)};
  const SizeD zoomed{z * fitted.width, z * fitted.height};
  // During a drag the preview is neither resized nor hidden, as that would take it away under the
  // pointer.
  if (!isLive && !isPreviewHandtoolDragging_->load()) {
    _previewHandToolView->setViewSizeWidth(fitted.width, fitted.height);
    _previewHandToolView->hide();
  }
  SizeD excess;
  double ox = 0, oy = 0;
  // Both counts are used as divisors, so zero is raised to 1.
  const int focusX = std::max(1, g.zoomFocusPointX), focusY = std::max(1, g.zoomFocusPointY);
  if (!isLive) {
    excess = {zoomed.width - zoomed.width / z, zoomed.height - zoomed.height / z};
    ox = zoomed.width / focusX;
    oy = zoomed.height / focusY;
  } else {
    // In live view only the valid share of the picture counts. With a share of 0.9, a zoomed width
    // of 1200 leaves 1080, and at zoom 200 an excess of 540.
    const SizeD valid{zoomed.width * g.validShareX, zoomed.height * g.validShareY};
    excess = {valid.width - valid.width / z, valid.height - valid.height / z};
    if (g.drisk) {
      ox = valid.width * g.afShareX / focusX;
      oy = valid.height * g.afShareY / focusY;
    } else {
      // One step is the same length on both axes and comes from the width alone: 1200 gives 42, or
      // 30 with a divisor of 1.4.
      ox = oy = 0.035 * zoomed.width / g.teleconverterDivisor;
    }
  }
  _realMovable = excess;
  int nx = liveview::StepsFor(excess.width, ox), ny = liveview::StepsFor(excess.height, oy);
  // Here the step counts come from geometry_ and replace those computed from the excess. They are
  // capped by the focus point counts, except when focusPoint13X is set, which takes its own pair
  // uncapped.
  if (isLive && !g.drisk) {
    nx = std::min(g.movableX, focusX);
    ny = std::min(g.movableY, focusY);
    if (g.focusPoint13X) {
      nx = g.movable25X;
      ny = g.movable25Y;
    }
  }
  // A zero divisor above makes the step infinite, and zero steps times infinity would be NaN.
  // Clearing it here keeps _movable and all that follows from it finite.
  if (!std::isfinite(ox)) ox = 0;
  if (!std::isfinite(oy)) oy = 0;
  _movable = {nx * ox, ny * oy};
  const int rotation = c->GetRotateStat();
  _documentSize = liveview::DocumentSize(_movable, view, rotation);
  _scrollPoint = liveview::ScrollPoint(_movable, ox, oy, g.convertedX, g.convertedY, rotation);
  _offsetX = ox;
  _offsetY = oy;
  const KVTCtrlLiveview::DisplayPointPair point = c->DisplayPointNow();
  _currentPos = {double(point.x), double(point.y)};
  refreshHandToolImageView();
  // Must come last, since it reads the document size and scroll point set above.
  PlaceScrollers();
}

// Rotation ---------------------------------------------------------------------------------------

void Liveview::doRotate() {
  CKVCamera* camera = CKVCamera::GetInstance();
  // In this mode the layout stays as it is, so an image that backupRotation has set upright is not
  // turned back by a later call.
  if (camera != nullptr && camera->m_bFinderGridMode.load() != 0) return;
  const liveview::Rotation rotation = liveview::RotationForCode(Controller()->GetRotateStat());
  const SizeD base = _liveBaseView->boundsSize();
  // Starts from an unturned frame filling the base, so nothing accumulates from one call to the
  // next. The sideways case below then replaces this frame.
  for (LiveLayer* layer : {static_cast<LiveLayer*>(_liveImageView), _handToolContainer}) {
    layer->setFrameCenterRotation(0);
    layer->setFrame({0, 0, base.width, base.height});
    layer->setFrameCenterRotation(rotation.degrees);
  }
  const bool running = geometry_.Get().liveviewRunning;
  if (!rotation.sideways) {
    _rotateScaleFactor = 1;
    overlayRotateOffset = 0;
    _overlayContainer->setFrame({0, 0, base.width, base.height});
  } else {
    // Turned sideways the image's width runs up the view: scaled so that it fills the height, and
    // centred across.
    const SizeD b = _liveImageView->boundsSize();
    // For a base and image bounds of 600 by 400 the factor is 400 / 600, about 0.667, and the
    // scaled image is 400 by 266.7. Empty bounds give a factor of 1 instead of a division by zero.
    _rotateScaleFactor = b.width > 0 ? base.height / b.width : 1;
    const SizeD turned{b.width * _rotateScaleFactor, b.height * _rotateScaleFactor};
    const double visibleWidth = turned.height;
    // A layer turns about its frame's centre, so the unturned frame must share the centre of the
    // visible strip. In the example the strip runs from 166.7 to 433.3 across; the frame sits at
    // 100, 66.7 with size 400 by 266.7, and a quarter turn about 300, 200 makes it fill the strip.
    const RectD frame{(base.width - visibleWidth) / 2, 0, visibleWidth, turned.width};
    for (LiveLayer* layer : {static_cast<LiveLayer*>(_liveImageView), _handToolContainer}) {
      // The frame is the turned extent; the bounds keep the unturned size.
      layer->setFrame({frame.x + (frame.width - turned.width) / 2, frame.y + (frame.height - turned.height) / 2,
                       turned.width, turned.height});
      layer->setFrameCenterRotation(rotation.degrees);
    }
    // The overlay container is not turned itself; it is narrowed to the visible strip, and this
    // offset is the strip's left edge.
    overlayRotateOffset = (base.width - visibleWidth) / 2;
    _overlayContainer->setFrame({overlayRotateOffset, 0, visibleWidth, base.height});
  }
  PlaceOverlayHost();
  PlacePreviewHost();
  for (LiveLayer* layer : {static_cast<LiveLayer*>(_cropAreaFrameView), static_cast<LiveLayer*>(_maskSettingView),
                           static_cast<LiveLayer*>(_guidelineView), static_cast<LiveLayer*>(_liveMaskView)}) {
    layer->setFrame(_liveImageView->frame());
    // LiveLayer::setFrame overwrites the bounds, so the image's bounds size has to be set after
    // it. These layers then draw in the same coordinates as the image.
    layer->setBoundsSize(_liveImageView->boundsSize());
    layer->setFrameCenterRotation(rotation.degrees);
  }
  _guidelineView->setRotate(rotation.degrees);
  imageViewWidth_ = _liveImageView->boundsSize().width;
  imageViewHeight_ = _liveImageView->boundsSize().height;
  _documentSize = {_documentSize.height, _documentSize.width};
  resizeDocumentView(running);
  updateOverlayPos();
  _liveImageView->frameDidChange();
  QWidget::update();
}

// Shows the image upright with the overlays hidden until restoreRotation. The controller's
// rotation code is not touched, which is how doRotate can later bring the turned layout back.
void Liveview::backupRotation() {
  _overlayContainer->setHidden(true);
  overlayHost_->hide();
  _liveImageView->setFrameCenterRotation(0);
  _liveImageView->setFrame({0, 0, _liveBaseView->boundsSize().width, _liveBaseView->boundsSize().height});
  // A factor other than 1 means doRotate had narrowed the overlay container to the strip, so it is
  // widened again.
  if (_rotateScaleFactor != 1)
    _overlayContainer->setFrame({0, 0, _liveBaseView->boundsSize().width, _overlayContainer->boundsSize().height});
}

void Liveview::restoreRotation() {
  doRotate();
  _overlayContainer->setHidden(false);
  overlayHost_->show();
}

// Cuts the callbacks into this view. The AF-area view may be null here, since it is handed in
// separately after construction.
void Liveview::resetDelegate() {
  _overlayImageView->setOverlayMoveDelegate(nullptr);
  _hScroller->setDelegate(nullptr);
  _vScroller->setDelegate(nullptr);
  _liveImageView->setDelegate(nullptr);
  _liveImageView->setChangeFrameDelegate(nullptr);
  if (_afAreaView != nullptr) _afAreaView->setDelegate(nullptr);
}

void Liveview::notifyResizeLiveView() {}


// The format prints six decimals, so 29.97 appears as 29.970000.
void Liveview::ShowFrameRate(double mean) { _lbl_rate->setText(QString::asprintf("%lf", mean)); }
