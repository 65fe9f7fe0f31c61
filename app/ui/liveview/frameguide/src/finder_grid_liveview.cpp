/*
 * Turns camera frames and property changes into the layered picture of the frame-guide window and
 * keeps the guide grid on the picture area. update runs off the main thread: it decodes a frame or
 * takes a property change, reads the camera into a FinderGridFacts and posts the result to the
 * main thread. There TakeFacts must run first, because the outlines, the layer fitting and
 * ChangeProp work from facts_ alone. The sizes the frame thread needs travel the other way,
 * through the mutex-guarded store. ShowFrame, PropertiesChanged and RefreshGridLive pass the grid
 * rectangle on to the delegate.
 */
#include "frameguide/finder_grid_liveview.h"

#include <QPainter>
#include <QResizeEvent>
#include <cstring>

#include "camera/kv_camera.h"
#include "controllers/kvt_events.h"
#include "controllers/liveview/kvt_ctrl_finder_grid.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "liveview/live_picture.h"
#include "shell/ui_utility.h"
#include "ui/images.h"

using liveview::RectD;
using liveview::SizeD;

namespace {
constexpr long kEventFrame = 3;

// The sample picture of common-camera models, drawn when the resource folder has none.
QImage SamplePicture() {
  QImage image = ui::Image("IMGK0001.bmp").toImage();
  if (!image.isNull()) return image;
  image = QImage(600, 400, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, 400);
  sky.setColorAt(0, QColor(96, 128, 168));
  sky.setColorAt(1, QColor(200, 190, 170));
  p.fillRect(image.rect(), sky);
  p.fillRect(QRect(0, 280, 600, 120), QColor(84, 100, 70));
  return image;
}

// The frame record's rectangle in the view, or the zero rectangle when the camera gave none.
RectD FrameRect(const liveview::FrameRecord& record, double sourceWidth, double sourceHeight, double boundsWidth) {
  return liveview::ScaledFrame(record, sourceWidth, sourceHeight, boundsWidth).value_or(RectD{});
}
}  // namespace

// The view's size and the image and mask layers' bounds, which the frame thread asks the picture
// area for, and the newest facts.
struct FinderGridLiveview::FactsStore {
  // Guards the three members below: the main thread writes the two sizes, and Read copies them and
  // stores the newest facts.
  std::mutex m;
  SizeD viewSize;
  SizeD layerBounds;
  FinderGridFacts latest;

  // Reads the camera's state on the calling thread. Source size and picture areas come from the
  // live-view controller only on its own queue, where it keeps them, with the frame just taken;
  // elsewhere the last ones stay.
  FinderGridFacts Read(bool onFrameQueue, SizeD frame = {}) {
    FinderGridFacts f;
    SizeD view, layers;
    {
      std::lock_guard<std::mutex> g(m);
      // Starting from the last facts lets a field this call does not read keep its value, such as
      // the source size on a property change. The lock covers only the copying, so the camera
      // calls below do not hold up the main thread's layout.
      f = latest;
      view = viewSize;
      layers = layerBounds;
    }
    CKVCamera* camera = CKVCamera::GetInstance();
    f.connected = camera != nullptr && camera->IsCameraConnect();
    f.navigatorLive = KVTCtrlLiveviewNav::LiveSelected().load();
    if (camera != nullptr && f.connected) {
      f.sportsFinder = camera->IsSportsFinder();
      f.sportsFinderOn = camera->IsSportsFinderOn();
      f.transparentBrightframeOn = camera->IsTransparentBrightframeOn();
      f.maskSettingSupport = camera->IsMaskSettingSupport();
      f.cropFrame = UIUtility::getCropAreaFrame().value;
      f.maskFrame = UIUtility::getMaskSettingFrame().value;
      f.maskSetting = UIUtility::getMaskSettingValue();
    } else {
      // With no camera the outlines draw nothing.
      f.cropFrame.fill(-1);
      f.maskFrame.fill(-1);
    }
    KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
    if (onFrameQueue && live != nullptr) {
      f.liveviewRunning = live->isLiveviewRunning();
      f.sourceWidth = live->m_dOrgImageWidth;
      f.sourceHeight = live->m_dOrgImageHeight;
      float x = 0, y = 0, w = 0, h = 0;
      // Before the first layout the view size is zero; the controller is then not asked and the
      // area stays zero, which means unknown.
      f.pictureArea = view.width > 0 && view.height > 0 &&
                              live->GetFrameTransArea(float(view.width), float(view.height), &x, &y, &w, &h)
                          ? RectD{x, y, w, h}
                          : RectD{};
      // The bounds the main thread gives the layers with this frame.
      const SizeD fitted = layers.width > frame.width || layers.height > frame.height ? frame : layers;
      // With a 900 x 600 view and layers, a 640 x 480 frame gives fitted 640 x 480 and an area
      // read for that size. A 1024 x 680 frame leaves fitted at 900 x 600, equal to the view, so
      // pictureArea serves and this one stays empty.
      f.layerArea = fitted == view ? liveview::FrameArea{} : liveview::ReadFrameArea(*live, fitted);
    }
    std::lock_guard<std::mutex> g(m);
    latest = f;
    return f;
  }
};

FinderGridLiveview::FinderGridLiveview(Key key, QWidget* parent)
    : NSBaseView(key, parent),
      root_(std::make_unique<liveview::LiveLayer>("root")),
      store_(std::make_shared<FactsStore>()) {
  auto* controller = new KVTCtrlFinderGridLiveview();
  setKvtController(controller);  // the view's reference is the one new gave
  controller->setShowCtrl(1);
  registerKVTCallBack();
  // The root layer owns the sublayers; the members are plain pointers that are good only as long
  // as root_ is.
  liveImageView_ = static_cast<frameguide::FinderGridLiveImageView*>(
      root_->addSublayer(std::make_unique<frameguide::FinderGridLiveImageView>()));
  liveMaskView_ = static_cast<frameguide::FinderGridMaskView*>(
      root_->addSublayer(std::make_unique<frameguide::FinderGridMaskView>("b_liveMaskView")));
  cropAreaFrameView_ = static_cast<liveview::CropAreaFrameView*>(
      root_->addSublayer(std::make_unique<liveview::CropAreaFrameView>("c_cropAreaFrameView", geometry_)));
  gridPreview_ = static_cast<frameguide::FinderGridPreview*>(
      root_->addSublayer(std::make_unique<frameguide::FinderGridPreview>("d_gridPreview")));
  maskSettingFrameView_ = static_cast<liveview::CropAreaFrameView*>(
      root_->addSublayer(std::make_unique<liveview::CropAreaFrameView>("e_maskSettingFrameView", geometry_)));
  // Layer redraw requests end in a repaint of the widget. The call is qualified because
  // update(long) in this class hides the widget's own update.
  root_->setDisplayHook([this] { QWidget::update(); });
  liveMaskView_->setHidden(true);
  cropAreaFrameView_->setHidden(true);
  maskSettingFrameView_->setHidden(true);
  setLiveScreenBackgroundColor();
}

FinderGridLiveview::~FinderGridLiveview() = default;

KVTCtrlFinderGridLiveview* FinderGridLiveview::Controller() const {
  return static_cast<KVTCtrlFinderGridLiveview*>(kvtController());
}

// The camera's state arrives with the first frame or property change: nothing is read here, so no
// read can outlive the window.
void FinderGridLiveview::initializeProperty() { setLiveScreenBackgroundColor(); }

void FinderGridLiveview::setLiveScreenBackgroundColor() {
  backgroundColor_ = QColor(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey);
  QWidget::update();
}

void FinderGridLiveview::clearController() {
  if (KVTCtrlFinderGridLiveview* c = Controller()) c->ClearControllerRegist();
}

void FinderGridLiveview::update(long event) {
  if (event == kEventFrame) {
    TakeFrame();
  } else if (event == KVT_EVENTTYPE_PROPERTY_CHANGED) {
    // Off the live-view queue, so the source size and picture areas in these facts are those of
    // the last frame.
    const FinderGridFacts facts = store_->Read(false);
    PostToMain([this, facts] { PropertiesChanged(facts); });
  }
}

// On the live-view queue, right after the live-view controller stored the frame.
void FinderGridLiveview::TakeFrame() {
  KVTCtrlFinderGridLiveview* c = Controller();
  if (c == nullptr || !c->isCameraConnect()) return;
  const long size = c->GetLiveImageDataSize();
  const unsigned char* bytes = c->GetLiveImageData();
  // The sign is tested before the cast, since a negative size would turn into a huge unsigned one.
  if (bytes == nullptr || size <= 0 || static_cast<unsigned long>(size) > liveview::kMaxJpegBytes) return;
  const std::vector<std::uint8_t> copy(bytes, bytes + size);
  std::optional<liveview::LivePicture> picture = liveview::DecodeJpeg(copy.data(), copy.size());
  if (!picture) return;  // an undecodable frame changes nothing
  QImage image(picture->pixels.data(), int(picture->width), int(picture->height), int(picture->bytesPerRow),
               QImage::Format_RGBA8888);
  // The image above only borrows the decoder's pixels, which go when this function returns; the
  // deep copy gives it its own.
  image = image.copy();
  {
    std::lock_guard<std::mutex> g(m_cs_CGIImage);
    targetImage_ = image;
  }
  framesTaken_.fetch_add(1);
  // Read takes the store's mutex, so it is called after the image lock is released and the two are
  // never held together here. The frame size goes in so that the layer area is read for the bounds
  // this frame will cause.
  const FinderGridFacts facts = store_->Read(true, {double(image.width()), double(image.height())});
  // Image and facts travel in one task, so the main thread places a frame with the facts read for
  // it.
  PostToMain([this, image = std::move(image), facts]() mutable { ShowFrame(std::move(image), facts); });
}

QSize FinderGridLiveview::targetImageSize() const {
  std::lock_guard<std::mutex> g(m_cs_CGIImage);
  return targetImage_.size();
}

void FinderGridLiveview::TakeFacts(const FinderGridFacts& f) {
  facts_ = f;
  // Both outline layers were given this one cache, so a single edit feeds them, and both are then
  // redrawn.
  geometry_.Edit([&](liveview::DisplayGeometry& g) {
    g.cropFrame = f.cropFrame;
    g.maskFrame = f.maskFrame;
    g.maskSetting = f.maskSetting;
    g.sourceWidth = f.sourceWidth;
    g.sourceHeight = f.sourceHeight;
  });
  cropAreaFrameView_->setNeedsDisplay();
  maskSettingFrameView_->setNeedsDisplay();
}

// The outlines a frame shows or hides: the crop frame with the sports finder, the transparent
// frame while the mask setting is not 1.
void FinderGridLiveview::ShowOutlines() {
  if (facts_.sportsFinderOn) {
    if (cropAreaFrameView_->isHidden()) {
      cropAreaFrameView_->setHidden(false);
      updateImageMaskImage(false);
    }
  } else if (facts_.sportsFinder && !cropAreaFrameView_->isHidden()) {
    cropAreaFrameView_->setHidden(true);
    updateImageMaskImage(false);
  }
  const bool maskFrame = facts_.maskSettingSupport && facts_.maskSetting != 1;
  if (maskFrame && maskSettingFrameView_->isHidden()) {
    maskSettingFrameView_->setHidden(false);
    maskSettingFrameView_->setMaskSetting(true);
    updateImageMaskImage(false);
  } else if (!maskFrame && !maskSettingFrameView_->isHidden()) {
    maskSettingFrameView_->setHidden(true);
    updateImageMaskImage(false);
  }
}

void FinderGridLiveview::FitLayersToFrame(QSize frame) {
  const SizeD bounds = liveImageView_->boundsSize();
  // The same test as in Read: if the two differed, layerArea would be for other bounds and
  // PictureAreaFor would not find it. Bounds of 900 x 600 become 640 x 480 with a frame of that
  // size, and a later 1280 x 720 frame leaves them there until LayoutLayers resets them.
  if (bounds.width <= frame.width() && bounds.height <= frame.height()) return;
  SetLayerBounds({double(frame.width()), double(frame.height())});
  // The bands only: the mask's showing is left as it was, so that the frame still places the grid
  // while the mask is hidden.
  RebuildMaskBands();
}

void FinderGridLiveview::SetLayerBounds(SizeD bounds) {
  liveImageView_->setBoundsSize(bounds);
  liveMaskView_->setBoundsSize(bounds);
  std::lock_guard<std::mutex> g(store_->m);
  store_->layerBounds = bounds;
}

std::optional<RectD> FinderGridLiveview::PictureAreaFor(SizeD bounds) const {
  // An area counts only for the exact bounds it was read for. After a resize neither test may
  // match until new facts arrive, and the caller then keeps its old bands.
  if (facts_.layerArea.view == bounds) return facts_.layerArea.area;
  if (bounds == root_->boundsSize() && !facts_.pictureArea.IsZero()) return facts_.pictureArea;
  return std::nullopt;
}

void FinderGridLiveview::ShowFrame(QImage image, const FinderGridFacts& facts) {
  TakeFacts(facts);
  ShowOutlines();
  FitLayersToFrame(image.size());
  // When the live view is not running the old picture stays, but the outlines and layer bounds
  // have still been brought up to date.
  if (facts_.liveviewRunning) liveImageView_->setImage(std::move(image));
  // While the mask shows, frames do not move the grid; property changes and RefreshGridLive do.
  // With it hidden, the delegate is told on each frame, moved or not.
  if (liveMaskView_->isHidden()) {
    ChangeProp();
    if (delegate_ != nullptr) delegate_->notifyTransform(gridPreview_->GetgridRect());
    gridPreview_->setNeedsDisplay();
  }
}

void FinderGridLiveview::PropertiesChanged(const FinderGridFacts& facts) {
  TakeFacts(facts);
  // ChangeProp comes first in the test so that the grid is moved even when the window is hidden;
  // only the redraw and the notice are skipped.
  if (!ChangeProp() || !window()->isVisible()) return;
  gridPreview_->setNeedsDisplay();
  if (delegate_ != nullptr) delegate_->notifyTransform(gridPreview_->GetgridRect());
}

// Picks the grid's rectangle: the crop frame with the sports finder on, else the transparent frame
// when that is on, else the picture area. The sports finder wins when both are on. A zero
// rectangle means none is known and leaves the grid where it was. False therefore covers three
// cases: not live, no rectangle, or the same rectangle as before.
bool FinderGridLiveview::ChangeProp() {
  const FinderGridFacts& f = facts_;
  if (!f.navigatorLive) return false;
  const double boundsWidth = gridPreview_->boundsSize().width;
  if (f.sportsFinderOn || f.transparentBrightframeOn) {
    cropAreaFrameView_->setHidden(false);
    cropAreaFrameView_->setNeedsDisplay();
    updateImageMaskImage(false);
    const RectD r = f.sportsFinderOn ? FrameRect(f.cropFrame, f.sourceWidth, f.sourceHeight, boundsWidth)
                                     : FrameRect(f.maskFrame, f.sourceWidth, f.sourceHeight, boundsWidth);
    if (r.IsZero()) return false;
    if (r != gridPreview_->GetgridRect()) {
      gridPreview_->SetTransparentBrightframeOn(f.transparentBrightframeOn);
      gridPreview_->SetGridRect(r);
      MaskSettingShow();
      return true;
    }
  } else {
    cropAreaFrameView_->setHidden(true);
    updateImageMaskImage(false);
    // The view's area, not layerArea: the preview keeps the view's bounds even when a small frame
    // shrinks the image and mask layers.
    const RectD area = f.pictureArea;
    if (area.IsZero()) return false;
    if (area != gridPreview_->GetgridRect()) {
      gridPreview_->SetGridRect(area);
      MaskSettingShow();
      return true;
    }
  }
  MaskSettingShow();
  return false;
}

void FinderGridLiveview::MaskSettingShow() {
  // A setting of 1 means no outline, as in ShowOutlines; the two conditions must agree or the
  // outline would flip between calls.
  const bool shown = facts_.maskSettingSupport && facts_.maskSetting != 1;
  maskSettingFrameView_->setHidden(!shown);
  if (shown) {
    maskSettingFrameView_->setMaskSetting(true);
    maskSettingFrameView_->setNeedsDisplay();
  }
  updateImageMaskImage(false);
}

void FinderGridLiveview::RebuildMaskBands() {
  const SizeD bounds = liveMaskView_->boundsSize();
  // An unknown or zero area keeps the earlier bands. For bounds of 900 x 600 and an area of 0, 50,
  // 900, 500 there is room for a band of 50 below and one of 50 above, and none at the sides.
  if (const std::optional<RectD> area = PictureAreaFor(bounds); area && !area->IsZero())
    liveMaskView_->setBands(frameguide::MaskBands(bounds, *area), backgroundColor_);
}

void FinderGridLiveview::updateImageMaskImage(bool show) {
  RebuildMaskBands();
  // show can stand in for the live navigator but not for a connected camera, without which the
  // mask is hidden.
  liveMaskView_->setHidden(!((show || facts_.navigatorLive) && facts_.connected));
}

void FinderGridLiveview::RefreshGridLive() {
  // Works from the facts already taken and reads nothing from the camera. ChangeProp stands first
  // so that it runs whatever the window and delegate are.
  if (ChangeProp() && window()->isVisible() && delegate_ != nullptr)
    delegate_->notifyTransform(gridPreview_->GetgridRect());
  gridPreview_->setNeedsDisplay();
}

void FinderGridLiveview::SetCommonCameraImage() {
  // The layers must have the view's size first, since the picture is scaled to the image layer's
  // frame.
  LayoutLayers();
  const QImage sample = SamplePicture();
  const RectD frame = liveImageView_->frame();
  if (sample.isNull() || frame.width <= 0 || frame.height <= 0) return;
  const float factor = static_cast<float>(frame.width / sample.width());
  const double scaledHeight = sample.height() * factor;
  // A 600 x 400 sample in a 900 x 700 frame has factor 1.5 and height 600, so y is 50 and a strip
  // stays free above and below. In a 900 x 500 frame y is -50 and the picture is cut by 50 at both
  // ends.
  const double y = (frame.height - scaledHeight) * 0.5;
  QImage shown(int(frame.width), int(frame.height), QImage::Format_ARGB32_Premultiplied);
  // A new image's pixels are undefined; clearing them lets the background show in the free strips.
  shown.fill(Qt::transparent);
  {
    QPainter p(&shown);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // y counts from the bottom; the image's rows from the top.
    p.drawImage(QRectF(0, frame.height - y - scaledHeight, frame.width, scaledHeight), sample);
  }
  // The painter has ended with its block, as it must before the image it painted on is moved away.
  liveImageView_->setImage(std::move(shown));
  gridPreview_->SetGridRect({0, y, frame.width, scaledHeight});
  gridPreview_->setNeedsDisplay();
}

void FinderGridLiveview::resizeEvent(QResizeEvent* event) {
  NSBaseView::resizeEvent(event);
  LayoutLayers();
}

void FinderGridLiveview::LayoutLayers() {
  const RectD all{0, 0, double(width()), double(height())};
  // Also undoes any shrinking by FitLayersToFrame; the next small frame shrinks the layers again.
  root_->setFrame(all);
  for (liveview::LiveLayer* layer : std::initializer_list<liveview::LiveLayer*>{
           liveImageView_, liveMaskView_, cropAreaFrameView_, gridPreview_, maskSettingFrameView_})
    layer->setFrame(all);
  // Until the camera's picture area places it, the grid is the whole view: the lines and the
  // sliders have a rectangle to stand in even when the camera never reports one.
  if (gridPreview_->GetgridRect().IsZero()) gridPreview_->SetGridRect(all);
  std::lock_guard<std::mutex> g(store_->m);
  // From here on Read asks for the picture area of this size; a grid already placed keeps its
  // rectangle until ChangeProp moves it.
  store_->viewSize = {all.width, all.height};
  store_->layerBounds = store_->viewSize;
}

void FinderGridLiveview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Painted first, so the grey shows wherever no layer draws.
  painter.fillRect(rect(), backgroundColor_);
  root_->render(painter, height());
}
