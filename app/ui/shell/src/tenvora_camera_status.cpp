// The compact window's life: its controls, its camera-event callback, the connection, the buffer
// bar and the thumbnail.
#include "shell/tenvora_camera_status.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <chrono>
#include <exception>
#include <string>

#include "camera/camera_data.h"
#include "platform/debuglog.h"
#include "port/clock.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "ui/texts.h"

namespace {

// Codes the camera passes to TVCameraStatusCallback; a code not listed here falls to its default
// case and does nothing.
constexpr long kEventDisconnected = 7;
constexpr long kEventConnected = 100;
constexpr long kEventConditionChanged = 101;
constexpr long kEventImage = 102;
constexpr long kEventBufferCapacity = 111;

// Where each control sits in the 300 x 168 body (Qt coordinates).
struct Place {
  // The name becomes the Qt object name of the control; the rest is its geometry inside the custom
  // view.
  const char* name;
  int x, y, w, h;
};
constexpr Place kModelName{"txtModelName", 12, 8, 224, 18};
constexpr Place kHide{"btnHide", 242, 6, 22, 22};
constexpr Place kExit{"btnExit", 268, 6, 22, 22};
// Joined by index with kCaptionKeys and with the captions array in the constructor, so all three
// keep the same order and length.
constexpr Place kCaptions[] = {
    {"imgSS", 12, 32, 64, 14}, {"imgF", 80, 32, 44, 14}, {"imgISO", 128, 32, 56, 14},
    {"imgCOMP", 188, 32, 56, 14}, {"imgWB_Title", 252, 32, 36, 14},
};
constexpr const char* kCaptionKeys[] = {"STDSTATUS_CAPTION_SS", "STDSTATUS_CAPTION_F", "STDSTATUS_CAPTION_ISO",
                                        "STDSTATUS_CAPTION_COMP", "STDSTATUS_CAPTION_WB"};
constexpr Place kSS{"txtSS", 12, 48, 64, 22};
constexpr Place kF{"txtF", 80, 48, 44, 22};
constexpr Place kISO{"txtISO", 128, 48, 56, 22};
// The compensation fields hold two layouts that share the space from x = 200: whole number with
// fraction (I, N, slash, D), and fraction alone (N0, slash0, D0). ShowCompensation never has both
// visible at once.
constexpr Place kSign{"imgSign", 188, 48, 12, 22};
constexpr Place kCompI{"txtCompValI", 200, 48, 16, 22};
constexpr Place kCompN{"txtCompValN", 216, 48, 8, 22};
constexpr Place kCompSlash{"txtCompValSlash", 224, 48, 6, 22};
constexpr Place kCompD{"txtCompValD", 230, 48, 8, 22};
constexpr Place kCompN0{"txtCompValN0", 200, 48, 8, 22};
constexpr Place kCompSlash0{"txtCompValSlash0", 208, 48, 6, 22};
constexpr Place kCompD0{"txtCompValD0", 214, 48, 8, 22};
constexpr Place kWB{"imgWB", 252, 46, 26, 26};
constexpr Place kCaptured{"imgCaptured", 12, 76, 276, 78};
constexpr Place kBufferBar{"progressBufferStatus", 12, 160, 276, Tenvora_CameraStatus::kBufferBarHeight};

// The label belongs to its parent, which deletes it. Plain text keeps Qt from reading a camera's
// string as markup. The single arg() fills every %1, so a grey of 235 gives rgb(235, 235, 235).
QLabel* MakeLabel(QWidget* parent, const Place& place, int pixelSize, int grey, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(place.name);
  label->setGeometry(place.x, place.y, place.w, place.h);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  label->setFont(font);
  label->setStyleSheet(QString("color: rgb(%1, %1, %1);").arg(grey));
  return label;
}

}  // namespace

// Builds the window and its controls but does not listen to the camera yet: registration waits for
// windowDidLoad, when every control that an event could touch exists.
Tenvora_CameraStatus::Tenvora_CameraStatus(ShellCamera* camera, ScreenSpace screens)
    : kvCamera_(camera), screens_(std::move(screens)),
      window_(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint)) {
  window_->setObjectName("Std_CameraStatus");
  // Lets the desktop show through outside the rounded body that the custom view paints.
  window_->setAttribute(Qt::WA_TranslucentBackground);
  customView_ = new Tenvora_CustomView(this, window_.get());
  auto* body = new QVBoxLayout(window_.get());
  body->setContentsMargins(0, 0, 0, 0);
  body->addWidget(customView_);
  window_->resize(kWidth, kHeight);
  // Where it first opens: the top-left corner of the main screen's visible area.
  const auto shown = screens_.Screens();
  if (!shown.empty()) {
    // Frames are bottom-left, so the top edge is y + height. With a visible area from y = 0 and
    // 1000 high, a 168-high window gets y = 832 less the margin.
    const QRectF visible = shown.front().visibleFrame;
    screens_.SetFrame(window_.get(), QRectF(visible.x() + kFirstMargin,
                                            visible.y() + visible.height() - kHeight - kFirstMargin, kWidth, kHeight));
  }

  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, centre = Qt::AlignCenter;
  txtModelName_ = MakeLabel(customView_, kModelName, 13, 235, left);
  QFont bold = txtModelName_->font();
  bold.setBold(true);
  txtModelName_->setFont(bold);
  QLabel** captions[] = {&imgSS_, &imgF_, &imgISO_, &imgCOMP_, &imgWB_Title_};
  for (std::size_t i = 0; i < std::size(captions); ++i) {
    *captions[i] = MakeLabel(customView_, kCaptions[i], 10, 170, left);
    (*captions[i])->setText(ui::Text(kCaptionKeys[i]));
  }
  txtSS_ = MakeLabel(customView_, kSS, 14, 240, left);
  txtF_ = MakeLabel(customView_, kF, 14, 240, left);
  txtISO_ = MakeLabel(customView_, kISO, 14, 240, left);
  imgSign_ = MakeLabel(customView_, kSign, 14, 240, centre);
  txtCompValI_ = MakeLabel(customView_, kCompI, 14, 240, centre);
  txtCompValN_ = MakeLabel(customView_, kCompN, 10, 240, Qt::AlignHCenter | Qt::AlignTop);
  txtCompValSlash_ = MakeLabel(customView_, kCompSlash, 11, 240, centre);
  txtCompValD_ = MakeLabel(customView_, kCompD, 10, 240, Qt::AlignHCenter | Qt::AlignBottom);
  txtCompValN0_ = MakeLabel(customView_, kCompN0, 10, 240, Qt::AlignHCenter | Qt::AlignTop);
  txtCompValSlash0_ = MakeLabel(customView_, kCompSlash0, 11, 240, centre);
  txtCompValD0_ = MakeLabel(customView_, kCompD0, 10, 240, Qt::AlignHCenter | Qt::AlignBottom);
  for (QLabel* slash : {txtCompValSlash_, txtCompValSlash0_}) slash->setText("/");
  imgWB_ = MakeLabel(customView_, kWB, 10, 240, centre);
  // Fits icons of any size into the 26 x 26 label.
  imgWB_->setScaledContents(true);
  imgCaptured_ = MakeLabel(customView_, kCaptured, 10, 240, centre);

  btnHide_ = new CButton(customView_);
  btnExit_ = new CButton(customView_);
  for (auto [button, place] : {std::pair{btnHide_, kHide}, std::pair{btnExit_, kExit}}) {
    button->setObjectName(place.name);
    button->setGeometry(place.x, place.y, place.w, place.h);
  }
  // The window is the context object of both connections, so they end with it.
  QObject::connect(btnHide_, &QPushButton::clicked, window_.get(), [this] { onHide(); });
  QObject::connect(btnExit_, &QPushButton::clicked, window_.get(), [this] { onExit(); });

  progressBufferStatus_ = new QProgressBar(customView_);
  progressBufferStatus_->setObjectName(kBufferBar.name);
  progressBufferStatus_->setGeometry(kBufferBar.x, kBufferBar.y, kBufferBar.w, kBufferBar.h);
  progressBufferStatus_->setTextVisible(false);
  progressBufferStatus_->setStyleSheet(
      "QProgressBar { border: none; background-color: rgb(93, 93, 93); }"
      "QProgressBar::chunk { background-color: rgb(17, 108, 214); }");

  // No icon type is known before a camera answers, so the automatic white-balance rows stay out
  // until connectCamera rebuilds the table. The images are loaded from that table, hence the
  // order; awakeFromNib comes last because it touches the finished controls.
  initWBModeDictionary(std::nullopt);
  initWBImage();
  awakeFromNib();
}

Tenvora_CameraStatus::~Tenvora_CameraStatus() {
  // Removal waits for a callback under way on another thread; what it posted finds nobody.
  if (registered_ && kvCamera_) kvCamera_->RemoveDelegate(this);
  // From here the weak copies held by queued work and thumbnail timers are expired, so that work
  // returns without touching this object. It has to precede the window's end, which deletes the
  // labels such work would write to.
  alive_.reset();
  if (stdControlPanel_) stdControlPanel_->Release();
  window_.reset();
}

void Tenvora_CameraStatus::awakeFromNib() {
  btnHide_->setButtonFileNames("ICON_N.png", "ICON_H.png", "ICON_P.png", "ICON_D.png");
  btnExit_->setButtonFileNames("EX_N.png", "EX_H.png", "EX_P.png", "EX_D.png");
  for (CButton* button : {btnHide_, btnExit_}) button->setIconSize(button->size());
  // A range of 0 to 1 at value 0 draws an empty bar until the first buffer event brings the real
  // figures.
  progressBufferStatus_->setRange(0, 1);
  progressBufferStatus_->setValue(0);
  // The compensation texts show only what the status update gives them.
  for (QLabel* label : {txtCompValI_, txtCompValN_, txtCompValSlash_, txtCompValD_, txtCompValN0_, txtCompValSlash0_,
                        txtCompValD0_})
    label->hide();
}

// Runs work on the main queue unless the controller has gone by then. The caller hands in the weak
// pointer, so a worker need not read a member of an object that may already be destroyed. The
// check and the work run in one main-queue task, which holds only if the controller is destroyed
// on the main thread.
void Tenvora_CameraStatus::PostIfAlive(const std::weak_ptr<bool>& alive, std::function<void()> work) {
  port::dispatch::MainQueue()->Async([alive, work = std::move(work)] {
    if (alive.lock()) work();
  });
}

// Reads alive_ from the object itself, so call it only while the object is sure to exist, as
// during a camera callback, which the destructor waits for.
void Tenvora_CameraStatus::PostToMain(std::function<void()> work) { PostIfAlive(alive_, std::move(work)); }

void Tenvora_CameraStatus::showWindow() {
  // Loading happens on the first showing only, and before show(), so the window appears at its
  // saved place instead of jumping there. Later calls just bring it back to the front.
  if (!loaded_) {
    loaded_ = true;
    windowDidLoad();
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

// The callback is registered before the first connectCamera, so a camera that connects in between
// is still reported by its event. registered_ tells the destructor that there is something to
// remove.
void Tenvora_CameraStatus::windowDidLoad() {
  loadWindowPosition();
  if (kvCamera_) {
    kvCamera_->AddDelegate(this, &TVCameraStatusCallback, this);
    registered_ = true;
  }
  connectCamera();
}

// user is the controller given to AddDelegate. The handlers may run on a camera thread, so they
// leave the controls alone and post whatever changes them to the main queue.
long Tenvora_CameraStatus::TVCameraStatusCallback(char**, long event, void* user) {
  auto* self = static_cast<Tenvora_CameraStatus*>(user);
  if (!self) return 0;
  // Nothing thrown by a handler passes back into the camera code that called; it is logged and the
  // event counts as handled.
  try {
    switch (event) {
      case kEventDisconnected: self->disconnectCamera(); break;
      case kEventConnected: self->connectCamera(); break;
      case kEventImage: self->imageCaptured(); break;
      // The window shows the exposure as it is: a value read once would go stale with the first
      // change. The values come from the last polled condition, without camera traffic.
      case kEventConditionChanged: self->updateCameraStatus(); break;
      // Posted rather than waited for: a camera thread held here while the main thread removes this
      // callback (which waits for the call under way) would hold both for good.
      case kEventBufferCapacity: self->PostToMain([self] { self->updateBufferStatus(); }); break;
      default: break;
    }
  } catch (const std::exception& e) {
    debugmsg("TVCameraStatusCallback Exception:[%s]", e.what());
  } catch (...) {
    debugmsg("TVCameraStatusCallback Exception:[%s]", "unknown");
  }
  return 0;
}

// Fills the window for the present camera in two steps: a worker gathers names, condition and
// temperatures, then one main-queue task rebuilds the white-balance table and shows the values.
// Without a camera, or when it gives no names, the window is cleared instead.
void Tenvora_CameraStatus::connectCamera() {
  if (!kvCamera_) {
    PostToMain([this] { clearCameraStatus(); });
    return;
  }
  // The camera is asked on a worker, never on the main thread (its names wait for an opening under
  // way).
  ShellCamera* camera = kvCamera_;
  std::weak_ptr<bool> alive = alive_;
  // This controller may go meanwhile: the worker touches only the seam and its own copies.
  port::dispatch::GlobalQueue()->Async([this, camera, alive] {
    if (alive.expired()) return;
    std::string maker, product;
    if (!camera->GetDeviceNames(maker, product)) {
      PostIfAlive(alive, [this] { clearCameraStatus(); });
      return;
    }
    // updateCameraStatus reads the last polled condition, so a poll has to come before it or the
    // first showing would have nothing fresh to read.
    camera->PollCameraCondition();
    std::vector<long> temperatures;
    // Only cameras without capability-info support need a table row per temperature; for the
    // others ShowWBImage builds the file name from the temperature itself.
    if (!camera->IsUseCameraCapInfoSupport()) temperatures = camera->GetDeviceCapValues("WBColorTemp");
    // Bounds the rows, and so the images loaded for them, whatever length the camera's list has.
    if (temperatures.size() > kMaxColourTemperatures) temperatures.resize(kMaxColourTemperatures);
    const long iconType = camera->GetTVWBIconType();
    PostIfAlive(alive, [this, temperatures = std::move(temperatures), iconType, product] {
      // This call empties the table, so the temperature rows are added after it and the images
      // loaded after those. A temperature of 5200 adds the row 5200 with WB_5200.png.
      initWBModeDictionary(iconType);
      for (long kelvin : temperatures)
        aryWBFile_.emplace_back(kelvin, "WB_" + std::to_string(kelvin) + ".png");
      initWBImage();
      txtModelName_->setText(QString("KORVANE %1").arg(QString::fromStdString(product)));
      updateCameraStatus();
    });
  });
}

void Tenvora_CameraStatus::disconnectCamera() {
  PostToMain([this] { clearCameraStatus(); });
}

// Touches the controls directly, so it belongs on the main thread; other threads reach it through
// PostToMain or PostIfAlive.
void Tenvora_CameraStatus::clearCameraStatus() {
  txtModelName_->setText("NO");
  imgCaptured_->clear();
  // The exposure fields are on show here: no camera, no values, rather than the last camera's.
  ShowStatus(CameraStatusValues{});
}

void Tenvora_CameraStatus::updateBufferStatus() {
  long waiting = 0, total = 0;
  if (kvCamera_) kvCamera_->GetBufferCapacity(&waiting, &total);
  // The range is set only when the capacity differs from the bar's maximum. With 3 waiting out of
  // 10 the bar fills three tenths.
  if (progressBufferStatus_->maximum() != total) progressBufferStatus_->setRange(0, static_cast<int>(total));
  progressBufferStatus_->setValue(static_cast<int>(waiting));
}

// Returns a null image for missing, empty, oversized or undecodable data. A 6000 x 4000 picture in
// the 276 x 78 box is limited by height and comes out 117 x 78.
QImage Tenvora_CameraStatus::DecodeThumbnail(const unsigned char* bytes, std::uint64_t length, QSize box) {
  if (!bytes || length == 0 || length > kMaxThumbnailSourceBytes) return {};
  // fromRawData does not copy: the caller's bytes must stay valid until this returns. The returned
  // image has pixels of its own.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return {};
  // Decoded straight at the thumbnail's size: a large picture costs no full-size copy.
  reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
  QImage image;
  if (!reader.read(&image)) return {};
  return image;
}

// Decodes on the calling thread, which keeps that work off the main thread, and posts only the
// finished QImage. The QPixmap is made in the posted task, since pixmaps belong to the GUI thread.
void Tenvora_CameraStatus::imageCaptured() {
  bool show = false;
  QImage thumbnail;
  if (kvCamera_) {
    // The reference is held through the decoding, which reads the image's own buffer, and is given
    // back for previews as well.
    if (CCameraData* image = kvCamera_->AddRefCurrentImage()) {
      if (!image->IsPreview()) {
        show = true;
        thumbnail = DecodeThumbnail(image->GetData(), image->GetDataLength(), QSize(kCaptured.w, kCaptured.h));
      }
      kvCamera_->ReleaseImage(image);
    }
  }
  if (show)
    PostToMain([this, thumbnail] {
      // A picture that does not decode shows none, rather than the shot before it.
      if (thumbnail.isNull()) imgCaptured_->clear();
      else imgCaptured_->setPixmap(QPixmap::fromImage(thumbnail));
    });
  // Stamped before the timer is started, so the full delay has passed since this stamp when it
  // fires. Stamped afterwards, the timer could find slightly too little time gone and leave the
  // picture up.
  lastDate_ = port::now_ms();
  std::weak_ptr<bool> alive = alive_;
  port::dispatch::After(port::dispatch::MainQueue(), std::chrono::milliseconds(kThumbnailMs), [this, alive] {
    if (alive.lock()) clearThumbnailImage();
  });
}

void Tenvora_CameraStatus::clearThumbnailImage() {
  // The timer of the newest shot falls due exactly 2.5 s after it: that one clears.
  if (port::now_ms() - lastDate_.load() >= kThumbnailMs) imgCaptured_->clear();
}

// Hiding keeps the camera callback registered, so the controls go on being updated and are current
// when showWindow brings them back.
void Tenvora_CameraStatus::onHide() { window_->setVisible(false); }

// The position is saved while the window still exists, and the delegate is told last, so nothing
// here touches the controller after that call.
void Tenvora_CameraStatus::onExit() {
  saveWindowPosition();
  if (delegate_) delegate_->closeTVCameraStatus(this);
}
