/*
 * Shows a small picture of the live view or the last captured image, with a movable frame marking
 * the zoomed part and a slider for the zoom. initializeProperty binds the navigator first; without
 * one, most methods return early. Events enter through update on whatever thread sends them:
 * pictures are decoded there, and widget changes are posted to the main thread. Slow camera
 * readings go to a worker, which posts its result back. The navigator calculates the frame's size
 * and place, and LayoutFrame copies them to the view. A turn of the picture spans several calls,
 * since it waits for the table row to reach its new height.
 */
#include "settings/setting_list_value_live_nav.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <cmath>
#include <vector>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "liveview/live_picture.h"
#include "port/appkit/button.h"
#include "port/dispatch.h"
#include "settings/settings_cell_support.h"
#include "ui/texts.h"

namespace {

constexpr QRect kSliderPlace(10, 4, 296, 24);  // x, distance from the bottom, width, height
// Used by changeProp in place of the camera's ImageSize while the transparent bright frame is on.
constexpr long kImageSizeForBrightFrame = 14;
// Used by changeProp where IsDrisk holds, since LiveViewImageSize is not requested from such a
// camera.
constexpr long kDriskLiveViewImageSize = 2;

KVTCtrlLiveview& Live() { return *KVTCtrlLiveview::GetInstance(); }

// Without a camera the guide counts as not shown, so rotation and drawing go on as usual.
bool FrameGuideShown(CKVCamera* camera) { return camera != nullptr && camera->m_bFinderGridMode.load() != 0; }

bool IsNumber(double v) { return !std::isnan(v); }

// The picture of a JPEG frame, its embedded orientation ignored.
std::optional<QImage> DecodeImage(const std::vector<std::uint8_t>& bytes) {
  std::optional<liveview::LivePicture> picture = liveview::DecodeJpeg(bytes.data(), bytes.size());
  if (!picture) return std::nullopt;
  const QImage::Format format =
      picture->layout == liveview::kLayoutRGBA ? QImage::Format_RGBA8888 : QImage::Format_ARGB32;
  // This QImage constructor only wraps the decoder's pixels, which are gone once picture leaves
  // scope. The copy gives the returned image pixels of its own.
  return QImage(picture->pixels.data(), static_cast<int>(picture->width), static_cast<int>(picture->height),
                static_cast<qsizetype>(picture->bytesPerRow), format)
      .copy();
}

// At most one frame buffer's bytes, copied under the lock that guards them.
std::vector<std::uint8_t> CopyFrame(const unsigned char* data, long size) {
  // A null pointer or a size of zero or less gives an empty vector, so callers can pass the raw
  // pointer and size unchecked.
  if (data == nullptr || size <= 0) return {};
  const auto length = static_cast<std::size_t>(std::min<long>(size, KVTCtrlLiveview::kLiveImageBufferSize));
  return std::vector<std::uint8_t>(data, data + length);
}

// A translucent grey plate in the shape of the source picture.
QImage GreyPlate(const QImage& source) {
  QImage plate(source.size(), QImage::Format_ARGB32_Premultiplied);
  plate.fill(QColor::fromRgbF(0.8, 0.8, 0.8, 0.5));
  QPainter painter(&plate);
  // DestinationIn multiplies the plate's alpha by the source's: the plate survives where the
  // source is opaque and vanishes where it is transparent. The source's colours are not used.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.drawImage(0, 0, source);
  return plate;
}

QSizeF FittedSize(QSizeF image, QSizeF view) {
  // The smaller ratio fits the whole image in the view: 640 x 480 in 200 x 200 gives min(0.3125,
  // 0.4167), so 200 x 150. An empty 0 x 0 image makes both ratios infinite, and the view's own
  // size is returned.
  const double s = std::min(view.width() / image.width(), view.height() / image.height());
  return std::isinf(s) ? view : image * s;
}

}  // namespace

SettingListValueLiveNav::SettingListValueLiveNav(Key key, QWidget* parent) : NSTableBaseCellView(key, parent) {
  resize(316, static_cast<int>(kUprightHeight));
  setObjectName("SettingListValueLiveNav");
  // The column's dark ground, so the cell reads the same wherever it is shown.
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet("#SettingListValueLiveNav { background-color: rgb(31, 31, 31); }");
  liveNavBaseView_ = new NavigatorBaseView(this);
  liveNavBaseView_->setObjectName("liveNavBaseView");
  // The y value counts from the cell's bottom, so this puts the picture's upper edge at the top of
  // a cell of upright height.
  liveNavBaseView_->setFrame(QRectF((316 - kPictureWidth) / 2, kUprightHeight - kPictureHeight, kPictureWidth, kPictureHeight));
  liveImageSubView_ = new NavigatorImageView(liveNavBaseView_);
  liveImageSubView_->setObjectName("liveImageSubView");
  liveImageSubView_->setFrame(QRectF(0, 0, kPictureWidth, kPictureHeight));
  liveNavFrameView_ = new NavigationFrameView(liveNavBaseView_);
  liveNavFrameView_->setObjectName("liveNavFrameView");
  zoomSliderNav_ = new port::appkit::Slider(Qt::Horizontal, this);
  zoomSliderNav_->setObjectName("zoomSliderNav");
  zoomSliderNav_->setTickPosition(QSlider::TicksBelow);
  zoomSliderNav_->setTickInterval(1);
  // The zoom changes once the knob is let go, not on every position it passes.
  zoomSliderNav_->setTracking(false);
  // Setting the value from code emits this signal too, so LayoutFrame and updateZoomSlider block
  // signals while they change the slider. Otherwise a mere refresh would send a zoom to the
  // camera.
  connect(zoomSliderNav_, &QSlider::valueChanged, this, [this] { didChangeZoom(); });
  labelimageExpansionText_ = new QLabel(this);
  labelimageExpansionText_->setObjectName("labelimageExpansionText");
  labelimageExpansionText_->setAlignment(Qt::AlignCenter);
  labelimageExpansionText_->setStyleSheet("color: white; background: transparent;");
  // The label lies above the picture, so mouse events have to pass through it to reach the frame
  // below.
  labelimageExpansionText_->setAttribute(Qt::WA_TransparentForMouseEvents);
  labelimageExpansionText_->resize(280, 20);
}

KVTCtrlLiveviewNav* SettingListValueLiveNav::Controller() const {
  // Gives null when no controller is set or when it is of another type; callers have to test the
  // result.
  return dynamic_cast<KVTCtrlLiveviewNav*>(kvtController());
}

// Reports the height the row is heading for, which differs from the cell's present height while a
// turn is under way.
QSize SettingListValueLiveNav::sizeHint() const { return QSize(width(), static_cast<int>(currentNaviPainHeight_)); }

double SettingListValueLiveNav::RowHeightOf(int rotation) {
  // Codes 1 and 3 are the quarter turns, where the picture stands on its side; any other code gets
  // the upright height.
  return rotation == 1 || rotation == 3 ? kSidewaysHeight : kUprightHeight;
}

// Puts the state flags and the row height at their starting values. initializeProperty runs it
// once, after the controller is set, because updateZoomSlider does nothing without one.
void SettingListValueLiveNav::initialize() {
  initialized_ = true;
  liveNavFrameView_->setNaviMoveDelegate(this);
  labelimageExpansionText_->setText(ui::Text("LiveviewImage_Expansion_Message"));
  labelimageExpansionText_->hide();
  currentNaviPainHeight_ = kUprightHeight;
  isRotate_ = isInitProperty_ = false;
  isDragging_ = false;
  updateZoomSlider();
}

void SettingListValueLiveNav::initializeProperty(void* controller) {
  // The list's own navigator, never whichever one the live-view controller heard from last.
  setKvtController(dynamic_cast<KVTCtrlLiveviewNav*>(static_cast<KVTBase*>(controller)));
  registerKVTCallBack();
  KVTCtrlLiveviewNav* nav = Controller();
  if (!initialized_) initialize();
  if (!nav) return;
  nav->SetZoomValue(Live().GetZoomValue());
  // These two calls run the event handling directly: the first posts a layout of the frame, the
  // second shows the captured image if the present state allows it.
  update(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE);
  update(KVT_EVENTTYPE_IMAGECAPTURED);
  if (!FrameGuideShown(CKVCamera::GetInstance())) currentNaviPainHeight_ = RowHeightOf(Live().GetRotateStat());
  setControlEnable(!nav->GetIsProcessing());
  // Comes after setControlEnable because that call does not look at these two modes and could have
  // enabled the slider.
  if (Live().m_bAFAreaOn.load() || Live().m_bCWBOn.load()) zoomSliderNav_->SetEnabled(false);
  rotateNaviView();
  // The valid image area comes from the camera: read on a worker, then the frame laid out again.
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlLiveviewNav>(nav, [this, toMain](KVTCtrlLiveviewNav* c) {
    const QSizeF share = NavigationFrameView::ReadValidShare();
    toMain([this, c, share] {
      // The controller may have been replaced while the worker was reading. Here c is only
      // compared, so a reading for an earlier navigator is dropped.
      if (Controller() != c) return;
      liveNavFrameView_->setValidShare(share);
      LayoutFrame();
    });
  });
}

void SettingListValueLiveNav::update(long event) {
  KVTCtrlLiveviewNav* nav = Controller();
  if (!nav) return;
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool seamless = camera != nullptr && camera->IsLiveviewSeanlessSupport();
  // The events that lay the frame out again bring the valid image area, read here on their own
  // thread (never on main: a binding's reading goes to a worker).
  switch (event) {
    case KVT_EVENTTYPE_CAMERA_CONNECTED:
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
    case KVT_EVENTTYPE_IMAGECAPTURED:
    case KVT_EVENTTYPE_LIVEVIEWNAV_MOVE:
    case KVT_EVENTTYPE_LIVEVIEWNAV_ROTATE:
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED:
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED:
      // Read before the second switch, so that the layout posted from there finds the new share in
      // place.
      if (!port::dispatch::MainQueue()->IsCurrent()) liveNavFrameView_->setValidShare(NavigationFrameView::ReadValidShare());
      break;
    default:
      break;
  }
  switch (event) {
    case KVT_EVENTTYPE_LIVEVIEW_IMAGE:
      // While the user drags the frame, new pictures are skipped.
      if (nav->isCameraConnect() && !liveNavFrameView_->isMouseMoving()) FrameArrived();
      return;
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED:
      PostToMain([this] {
        labelimageExpansionText_->hide();
        liveImageSubView_->clear();
        updateZoomSlider();
      });
      return;
    case KVT_EVENTTYPE_CAMERA_CONNECTED:
      PostToMain([this] { updateZoomSlider(); });
      return;
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      changeProp();
      return;
    case KVT_EVENTTYPE_IMAGECAPTURED: {
      // isMouseMovingNav_ is set while notifyMoseEvent hands a new place to the navigator; an
      // image event arriving then is ignored.
      if (!nav->isCameraConnect() || isMouseMovingNav_.load()) return;
      KVTCtrlCamera* shooting = KVTCtrlCamera::GetInstance();
      // With live view selected, a captured image replaces the live picture only during sequential
      // shooting.
      if (KVTCtrlLiveviewNav::LiveSelected().load() && !(shooting != nullptr && shooting->IsSequentialShooting()))
        return;
      if (std::optional<QImage> image = CapturedImage(nav))
        PostToMain([this, image = std::move(*image)] { ShowCapturedImage(image); });
      return;
    }
    case KVT_EVENTTYPE_LIVEVIEWNAV_MOVE:
      // A layout now would put the frame back at the navigator's stored place, against the user's
      // own move or a seamless camera's draggable frame.
      if (isMouseMovingNav_.load() || (seamless && liveNavFrameView_->isDraggable())) return;
      PostToMain([this] { LayoutFrame(); });
      return;
    case KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE:
      // Once the frame is no longer draggable, move events lay it out again on seamless cameras
      // too.
      liveNavFrameView_->setIsDraggable(false);
      return;
    case KVT_EVENTTYPE_LIVEVIEWNAV_ROTATE:
      if (FrameGuideShown(camera)) return;
      PostToMain([this] { RotationChanged(); });
      return;
    case KVT_EVENTTYPE_LIVEVIEWNAV_SYNC:
      PostToMain([this] {
        if (KVTCtrlLiveviewNav* n = Controller()) {
          // syncNaviLocation has to run before frameX and frameY are read. Only the frame's origin
          // changes here; its size stays.
          n->syncNaviLocation();
          liveNavFrameView_->setFrameOrigin(QPointF(n->frameX, n->frameY));
          liveNavFrameView_->QWidget::update();
        }
      });
      return;
    case KVT_EVENTTYPE_AFAREA_SHOW:
    case KVT_EVENTTYPE_CWB_START:
    case KVT_EVENTTYPE_VIEW_CONTROL_DISABLE:
      PostToMain([this] { setControlEnable(false); });
      return;
    case KVT_EVENTTYPE_AFAREA_HIDE:
    case KVT_EVENTTYPE_CWB_END:
    case KVT_EVENTTYPE_VIEW_CONTROL_ENABLE:
      PostToMain([this] {
        // Both modes are tested when the posted call runs. If the AF area closes while m_bCWBOn is
        // still set, the controls stay disabled until a later event finds both off.
        if (!Live().m_bAFAreaOn.load() && !Live().m_bCWBOn.load()) setControlEnable(true);
      });
      return;
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED: {
      const bool oriented = nav->GetPostImageOrientation() != 0;
      PostToMain([this, oriented] {
        if (oriented) RotationChanged();
        updateNaviFrame();
      });
      return;
    }
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED: {
      const bool oriented = nav->GetPostImageOrientation() != 0 && !FrameGuideShown(camera);
      // Fetched and decoded on the event's thread. An empty result is passed on as well, so the
      // last live picture is cleared rather than left standing.
      std::optional<QImage> image = CapturedImage(nav);
      PostToMain([this, oriented, image = std::move(image)] {
        labelimageExpansionText_->hide();
        if (oriented) RotationChanged();
        if (image)
          liveImageSubView_->setImage(*image);
        else
          liveImageSubView_->clear();
        updateNaviFrame();
      });
      return;
    }
    default:
      return;
  }
}

void SettingListValueLiveNav::FrameArrived() {
  KVTCtrlLiveviewNav* nav = Controller();
  KVTCtrlLiveview& live = Live();
  CKVCamera* camera = CKVCamera::GetInstance();
  std::optional<QImage> picture;
  // At 100 % the live frame is itself the whole picture. At any other zoom a grey plate made from
  // a 100 % frame stands in for it, with the message shown on top.
  if (live.GetZoomValue() == 100) {
    PostToMain([this] { labelimageExpansionText_->hide(); });
    live.LiveViewImageDataEnterCriticalSection();
    // Only the copy is made under the lock; the slower decoding runs after it is released and does
    // not hold up the other users of the buffer.
    std::vector<std::uint8_t> bytes = CopyFrame(live.GetLiveImageData(), *live.GetLiveImageDataSize());
    live.LiveViewImageDataLeaveCriticalSection();
    picture = DecodeImage(bytes);
  } else {
    PostToMain([this] { labelimageExpansionText_->show(); });
    std::vector<std::uint8_t> bytes;
    {
      // The 100 % copy while zoomed: the camera's own on seamless cameras, else the navigator's.
      nav->lastFrameLock.EnterCriticalSection();
      if (camera != nullptr && camera->IsLiveviewSeanlessSupport()) {
        live.LiveViewImageDataEnterCriticalSection();
        bytes = CopyFrame(live.GetLiveImageDataForZoomX1(), *live.GetLiveImageDataSizeForZoomX1());
        live.LiveViewImageDataLeaveCriticalSection();
      } else if (nav->GetLastLiveImageDataSize() != 0) {
        bytes = CopyFrame(nav->GetLastLiveImageData(), nav->GetLastLiveImageDataSize());
      } else {
        // With no stored 100 % frame yet, the current live frame provides the plate's shape.
        live.LiveViewImageDataEnterCriticalSection();
        bytes = CopyFrame(live.GetLiveImageData(), *live.GetLiveImageDataSize());
        live.LiveViewImageDataLeaveCriticalSection();
      }
      nav->lastFrameLock.LeaveCriticalSection();
    }
    if (std::optional<QImage> source = DecodeImage(bytes)) picture = GreyPlate(*source);
  }
  // A frame that cannot be decoded changes nothing, and the previous picture stays.
  if (!picture) return;
  const bool show = live.isLiveviewRunning() && !FrameGuideShown(camera);
  if (!show) return;
  PostToMain([this, picture = std::move(*picture)] { liveImageSubView_->setImage(picture); });
}

// Copies the navigator's image data and hands the buffer back before decoding, so every path past
// the null check releases it exactly once. Null data, or bytes that do not decode, give an empty
// result.
std::optional<QImage> SettingListValueLiveNav::CapturedImage(KVTCtrlLiveviewNav* nav) {
  long length = 0;
  unsigned char* data = nav->GetPostImageData(&length, 1);
  if (data == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  if (length > 0) bytes.assign(data, data + length);
  nav->ReleasePostImageData(data);
  return DecodeImage(bytes);
}

void SettingListValueLiveNav::ShowCapturedImage(const QImage& image) {
  KVTCtrlLiveviewNav* nav = Controller();
  if (!nav) return;
  liveImageSubView_->clear();
  liveImageSubView_->setImage(image);
  const QSizeF view = liveImageSubView_->frame().size();
  const QSizeF drawn = FittedSize(QSizeF(image.size()), view);
  // Both sizes have to be set before CalcNaviSize, whose results are then read from the
  // navigator's frame fields.
  nav->SetSubScreenImageSize(image.width(), image.height());
  nav->SetSubScreenSize(view.width(), view.height());
  nav->CalcNaviSize();
  // The fractions are cut off here, whereas LayoutFrame passes the size on unrounded.
  const QSizeF frame(std::trunc(nav->frameWidth), std::trunc(nav->frameHeight));
  liveNavFrameView_->setFrameSize(frame);
  liveNavFrameView_->changeFrameSize(frame, drawn, KVTCtrlLiveviewNav::LiveSelected().load());
  liveNavFrameView_->setFrameOrigin(QPointF(nav->frameX, nav->frameY));
}

void SettingListValueLiveNav::updateNaviFrame() {
  if (KVTCtrlLiveviewNav* nav = Controller()) nav->CalcNaviSize();
  LayoutFrame();
}

void SettingListValueLiveNav::LayoutFrame() {
  KVTCtrlLiveviewNav* nav = Controller();
  if (!nav) return;
  const QSizeF view = liveImageSubView_->frame().size();
  // A size that is not a number would spread through the navigator's calculation into the frame,
  // so the layout stops here and again after CalcNaviSize.
  if (!IsNumber(view.width()) || !IsNumber(view.height())) return;
  const bool live = KVTCtrlLiveviewNav::LiveSelected().load();
  nav->SetSubScreenSize(view.width(), view.height());
  const QImage& image = liveImageSubView_->image();
  // For a captured image the navigator is told the picture's size, or the view's while there is no
  // picture. With live view selected, the size it holds is left alone.
  if (!live) {
    const QSizeF imageSize = image.isNull() ? view : QSizeF(image.size());
    nav->SetSubScreenImageSize(imageSize.width(), imageSize.height());
  }
  nav->CalcNaviSize();
  if (!IsNumber(nav->frameWidth) || !IsNumber(nav->frameHeight)) return;
  const QSizeF frame(nav->frameWidth, nav->frameHeight);
  liveNavFrameView_->setFrameSize(frame);
  if (live) {
    liveNavFrameView_->changeFrameSize(frame, QSizeF(nav->subScreenWidth, nav->subScreenHeight), true);
  } else {
    // The empty size is deliberate: FittedSize turns it into the whole view.
    const QSizeF imageSize = image.isNull() ? QSizeF(0, 0) : QSizeF(image.size());
    liveNavFrameView_->changeFrameSize(frame, FittedSize(imageSize, view), false);
  }
  liveNavFrameView_->setFrameOrigin(QPointF(nav->frameX, nav->frameY));
  liveNavFrameView_->QWidget::update();
  // While a zoom chosen by the user is still being carried out, the navigator may report the old
  // index, and setting it would make the knob jump back.
  if (!isDragging_.load()) {
    const int index = nav->GetZoomSliderIndex();
    if (zoomSliderNav_->value() != index) {
      const QSignalBlocker quiet(zoomSliderNav_);
      zoomSliderNav_->setValue(index);
    }
  }
}

// Reads the size properties and the release state on a worker, then applies them on the main
// thread. The frame is laid out again only when one of the two sizes has changed, while the
// slider's range is refreshed each time.
void SettingListValueLiveNav::changeProp() {
  KVTCtrlLiveviewNav* nav = Controller();
  if (!nav) return;
  struct Reading {
    bool complete = false;
    long imageSize = 0, liveViewImageSize = 0;
    ReleaseState release;
    bool processing = false;
  };
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlLiveviewNav>(nav, [this, toMain](KVTCtrlLiveviewNav* c) {
    Reading r;
    CKVCamera* camera = CKVCamera::GetInstance();
    if (camera != nullptr) {
      const bool drisk = camera->IsDrisk();
      DevicePropMap map;
      // The entries are put in with null values to name the properties wanted; GetDeviceProp is
      // given the map to fill.
      map["ImageSize"] = static_cast<void*>(nullptr);
      if (!drisk) map["LiveViewImageSize"] = static_cast<void*>(nullptr);
      camera->GetDeviceProp(&map, 1, kRunningNone);
      if (map.CheckAllStatusOK()) {
        try {
          r.liveViewImageSize = drisk ? kDriskLiveViewImageSize : map.find("LiveViewImageSize")->second.LongValue();
          r.imageSize = camera->IsTransparentBrightframeOn() ? kImageSizeForBrightFrame
                                                             : map.find("ImageSize")->second.LongValue();
          // Set last, after both values are read. If LongValue throws halfway, the half-filled
          // reading is never compared with the remembered sizes.
          r.complete = true;
        } catch (const DevicePropValueError&) {
          r.complete = false;
        }
      }
    }
    r.release = ReadReleaseState(camera);
    r.processing = c->GetIsProcessing();
    toMain([this, c, r] {
      if (Controller() != c) return;
      if (r.complete && (r.imageSize != lastImageSize_ || r.liveViewImageSize != lastLiveViewImageSize_)) {
        CKVCamera* kv = CKVCamera::GetInstance();
        const bool seamless = kv != nullptr && kv->IsLiveviewSeanlessSupport();
        // While the frame is draggable the new sizes are not remembered either, so a later
        // property change still sees the difference and does the layout then.
        if (!(seamless && liveNavFrameView_->isDraggable())) {
          lastImageSize_ = r.imageSize;
          lastLiveViewImageSize_ = r.liveViewImageSize;
          updateNaviFrame();
        }
      }
      updateZoomSlider();
      // On other cameras this method leaves the controls as they are.
      if (r.release.seamless) setControlEnable(!r.release.Blocks() && !r.processing);
    });
  });
}

void SettingListValueLiveNav::updateZoomSlider() {
  KVTCtrlLiveviewNav* nav = Controller();
  if (!nav) return;
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlLiveviewNav>(nav, [this, toMain](KVTCtrlLiveviewNav* c) {
    const long count = c->GetSliderIndexNum();
    toMain([this, count] {
      // Positions run from 1 to count. A count below 1 gives no usable range, and an unchanged one
      // needs no work.
      if (count < 1 || zoomSliderNav_->maximum() == count) return;
      // Shrinking the range can move the value: a knob at 5 drops to 3 when the count becomes 3.
      // Unblocked, that would start a zoom through didChangeZoom.
      const QSignalBlocker quiet(zoomSliderNav_);
      zoomSliderNav_->setRange(1, static_cast<int>(count));
    });
  });
}

void SettingListValueLiveNav::didChangeZoom() {
  KVTCtrlLiveviewNav* nav = Controller();
  if (!nav) return;
  // Set until the worker has finished the zoom, not just while the knob is held; LayoutFrame
  // leaves the slider alone for that time.
  isDragging_ = true;
  CKVCamera* camera = CKVCamera::GetInstance();
  // A camera that cannot zoom, or none at all, is treated as if the knob stood at the first
  // position.
  const int position = camera != nullptr && camera->CanZoom() ? zoomSliderNav_->value() : 1;
  const int zoom = nav->GetSliderIndexZoom(position);
  MainPoster toMain = MainQueuePoster();
  RunWithController<KVTCtrlLiveviewNav>(nav, [zoom, toMain, this](KVTCtrlLiveviewNav* c) {
    CKVCamera* kv = CKVCamera::GetInstance();
    // The disable and enable messages bracket the zoom, so both depend on the same camera pointer,
    // and neither is sent without a camera.
    if (kv != nullptr) kv->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_DISABLE);
    auto* sequence = dynamic_cast<KVTCtrlSequentialShooting*>(Live().GetSequentialShootingControl());
    // The second argument is false only when a sequential shooting control exists and is in
    // isSpoitMode.
    c->SetZoomValue_Liveview(zoom, !(sequence != nullptr && sequence->isSpoitMode()));
    if (kv != nullptr) kv->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
    toMain([this] { isDragging_ = false; });
  });
}

// Keeps a moved frame within the picture and passes its place to the navigator. Only event 1
// counts, and a disabled slider blocks the move too. The limits come from the valid image area
// while live view runs, otherwise from the captured image as drawn.
void SettingListValueLiveNav::notifyMoseEvent(long event) {
  KVTCtrlLiveviewNav* nav = Controller();
  if (event != 1 || !nav || !zoomSliderNav_->isEnabled()) return;
  NavigationFrameView* frameView = liveNavFrameView_;
  const QRectF frame = frameView->frame();
  double x = frame.x(), y = frame.y();
  const double w = frame.width(), h = frame.height();
  const QRectF picture = liveImageSubView_->frame();
  KVTCtrlLiveview& live = Live();
  const bool running = live.isLiveviewRunning();
  QPointF location;
  if (running) {
    double vw = 0, vh = 0;
    live.GetValidateImageArea(picture.width(), picture.height(), &vw, &vh, false);
    // The valid area is centred in the picture. With a picture 200 wide, an area of 180 and a
    // frame of 60, mx is 10 and x may run from 10 to 130.
    const double mx = (picture.width() - vw) / 2, my = (picture.height() - vh) / 2;
    CKVCamera* camera = CKVCamera::GetInstance();
    const bool drisk = camera != nullptr && camera->IsDrisk();
    const bool teleOn = camera != nullptr && camera->IsDigitalTeleconverterSupport() && camera->IsDigitalTeleconverterOn();
    const float ax = live.m_fAsspectX, ay = live.m_fAsspectY;
    const bool lcdType1 = camera != nullptr && camera->GetLcdAsspectType() == 1;
    const bool focusRange = !drisk && live.IsCameraZooming() &&
                            (teleOn || (ax == 1 && ay == 1) || (lcdType1 && ((ax == 4 && ay == 3) || (ax == 5 && ay == 4))));
    const QSizeF super = frameView->superviewSize();
    auto rangeBound = [&live](double& value, double size, double superSize, int movable, double offset) {
      const double centre = (superSize - size) / 2;
      // The halving is done on integers, so 101 gives 50. If the conversion left 50 unchanged, an
      // offset of 0.5, a superview of 200 and a frame of 60 would give a centre of 70 and limits
      // of 45 and 95.
      double a = movable / 2, b = -(movable / 2), unused = 0;
      live.ConvertLiveviewDisplayPoint(&a, &unused);
      live.ConvertLiveviewDisplayPoint(&b, &unused);
      const double high = centre + std::trunc(a) * offset, low = centre + std::trunc(b) * offset;
      if (value > high)
        value = high;
      else if (value < low)
        value = low;
    };
    int movableX = 0, movableY = 0;
    if (focusRange) live.GetMovableFocusPoint(&movableX, &movableY);
    if (focusRange) {
      rangeBound(x, w, super.width(), movableX, frameView->offsetX());
    } else {
      if (x > mx + vw - w) x = mx + vw - w;
      x = std::max(mx, x);
    }
    // The vertical limit follows the movable focus range only with the teleconverter on; the other
    // cases of focusRange restrict x alone.
    if (focusRange && teleOn) {
      rangeBound(y, h, super.height(), movableY, frameView->offsetY());
    } else {
      // The order of the two limits matters when the frame is larger than the area: x ends at mx,
      // but y ends at my + vh - h.
      y = std::max(my, y);
      if (y > my + vh - h) y = my + vh - h;
    }
    location = QPointF(x, y);
  } else {
    const QImage& image = liveImageSubView_->image();
    const double iw = image.isNull() ? picture.width() : image.width();
    const double ih = image.isNull() ? picture.height() : image.height();
    const double s = std::min(picture.width() / iw, picture.height() / ih);
    // The drawn image is centred, and the navigator gets a place relative to its edge. A 300 x 300
    // image in a 200 x 150 picture is drawn 150 x 150 with ox 25; a frame 50 wide stops at x 125,
    // reported as 100.
    const float dw = static_cast<float>(iw * s), dh = static_cast<float>(ih * s);
    const float ox = static_cast<float>((picture.width() - dw) / 2), oy = static_cast<float>((picture.height() - dh) / 2);
    if (x > dw - w + ox) x = dw - w + ox;
    x = std::max(0.0, x);
    y = std::max(0.0, y);
    if (y > dh - h + oy) y = dh - h + oy;
    location = QPointF(x - ox, y - oy);
  }
  frameView->setFrameOrigin(QPointF(x, y));
  // Events that arrive during SetNaviLocate would otherwise make update lay out the frame in the
  // middle of the user's move. The arguments go in as y first, then x.
  isMouseMovingNav_ = true;
  nav->SetNaviLocate(location.y(), location.x(), !running);
  isMouseMovingNav_ = false;
}

void SettingListValueLiveNav::setControlEnable(bool flag) {
  KVTCtrlLiveviewNav* nav = Controller();
  CKVCamera* camera = CKVCamera::GetInstance();
  // Movie mode overrides a request to enable and turns off both the slider and the moving of the
  // frame.
  const bool f = flag && !(camera != nullptr && camera->IsMovieMode());
  bool slider = false;
  if (nav != nullptr && !nav->IsNavSliderDisable()) slider = nav->IsEnableZoomControl() && f;
  zoomSliderNav_->SetEnabled(slider);
  const bool running = Live().isLiveviewRunning();
  // A captured image can be moved over without a camera; a running live view needs one whose
  // display position can move.
  liveNavFrameView_->setIsEnableMove(f && (!running || (camera != nullptr && camera->CanMoveDisplayPosition())));
}

void SettingListValueLiveNav::RotationChanged() {
  const int code = Live().GetRotateStat();
  const double height = RowHeightOf(code);
  // The target height is known before the list resizes the row, which it may do at once.
  currentNaviPainHeight_ = height;
  if (naviResizeDelegate_) naviResizeDelegate_->liveNavRowResize(height);
  liveNavFrameView_->setRotateState(code);
  rotateNaviView();
  // Tells the next didChangeNaviViewSize that a turn was asked for, which matters when the row
  // already has the right height and no change of size would show it.
  isInitProperty_ = true;
}

// Turns the picture to the camera's present rotation. It can be called repeatedly, because the
// vertical shift applies only on a change between upright and sideways.
void SettingListValueLiveNav::rotateNaviView() {
  if (FrameGuideShown(CKVCamera::GetInstance())) return;
  const int code = Live().GetRotateStat();
  // Has to be read before the rotation is reset below. From upright, code 1 shifts by -kTurnShift,
  // a second call with code 1 by 0, and a return to code 0 by +kTurnShift, which restores the
  // first place.
  const bool sidewaysNow = liveNavBaseView_->QuarterTurns() % 2 != 0;
  double shift = 0, rotation = 0;
  switch (code) {
    case 3: shift = sidewaysNow ? 0 : -kTurnShift; rotation = -270; break;
    case 2: shift = sidewaysNow ? kTurnShift : 0; rotation = -180; break;
    case 1: shift = sidewaysNow ? 0 : -kTurnShift; rotation = -90; break;
    default: shift = sidewaysNow ? kTurnShift : 0; rotation = 0; break;
  }
  // The turn is undone first so that the shift applies to the upright rectangle; the new rotation
  // is then set about the moved centre.
  liveNavBaseView_->setFrameCenterRotation(0);
  QRectF frame = liveNavBaseView_->frame();
  frame.translate(0, shift);
  liveNavBaseView_->setFrame(frame);
  liveNavBaseView_->setFrameCenterRotation(rotation);
  liveNavFrameView_->setRotateState(code);
  // Qualified because this class's own update(long) hides the widget's repaint method.
  QWidget::update();
  isRotate_ = false;
  PlaceLabel();
  zoomSliderNav_->QWidget::update();
}

void SettingListValueLiveNav::PlaceLabel() {
  // The message sits in the middle of the picture as shown, upright whatever the turn.
  const QRect shown = liveNavBaseView_->geometry();
  labelimageExpansionText_->move(shown.center() - QPoint(labelimageExpansionText_->width() / 2,
                                                         labelimageExpansionText_->height() / 2));
  // Keeps the message above the picture, which is its sibling in the cell.
  labelimageExpansionText_->raise();
}

void SettingListValueLiveNav::resizeEvent(QResizeEvent* event) {
  NSTableBaseCellView::resizeEvent(event);
  const int oldHeight = event->oldSize().height();
  // The picture keeps its distance from the cell's top, as the slider keeps its from the bottom;
  // both stay in the middle of the column.
  QRectF frame = liveNavBaseView_->frame();
  // The first resize event has no valid old size, its height being -1, and the frame from the
  // constructor is kept. After that, growing from 200 to 260 adds 60 to the distance from the
  // bottom.
  if (oldHeight > 0) frame.translate(0, height() - oldHeight);
  frame.moveLeft(std::floor((width() - kPictureWidth) / 2));
  liveNavBaseView_->setFrame(frame);
  // Turns the distance from the bottom into Qt's distance from the top: a height of 200 gives 200
  // - 4 - 24 = 172. At the width of 316 the left edge comes out at 10.
  zoomSliderNav_->setGeometry((width() - kSliderPlace.width()) / 2, height() - kSliderPlace.y() - kSliderPlace.height(),
                              kSliderPlace.width(), kSliderPlace.height());
  PlaceLabel();
  didChangeNaviViewSize(height());
}

// Joins the turn of the picture to the resizing of its row. At the first height other than the
// target the picture is hidden and isRotate_ set; when the target is reached, it is turned and
// shown again.
void SettingListValueLiveNav::didChangeNaviViewSize(double h) {
  const double target = currentNaviPainHeight_;
  // The row already has its target height, so the turn counts as pending and is completed by the
  // second branch below.
  if (isInitProperty_ && h == target) isRotate_ = true;
  if (h != target && !isRotate_) {
    // The row is on its way to the new height: the picture waits for it.
    isRotate_ = true;
    liveNavBaseView_->hide();
  } else if (isRotate_ && h == target) {
    isRotate_ = false;
    rotateNaviView();
    liveNavBaseView_->show();
  }
  if (isRotate_ && parentWidget() != nullptr && parentWidget()->height() == target + 2) {
    // Cleared before resize(), which can lead through resizeEvent back into this method; the
    // nested call must not find the old wait still pending. This branch lets the cell take its
    // target height itself once its parent is 2 taller than that.
    isRotate_ = false;
    rotateNaviView();
    resize(width(), static_cast<int>(target));
    liveNavBaseView_->show();
  }
  // The request holds for one size change only, so later resizes at the same height do not turn
  // the picture again.
  isInitProperty_ = false;
}
