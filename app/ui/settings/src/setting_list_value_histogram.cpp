/*
 * Shows the histogram of the live-view frame or the captured picture, with luminance, red, green
 * and blue readings for a chosen point. Picture events copy the JPEG bytes out of the live-view
 * controller, decode them, give the controller's histogram table to the view and keep the decoded
 * pixels under bitmapLock_. Events may come on other threads, so changes to the readout labels are
 * posted to the main one. A flag shared by the whole application drops a frame while another is
 * being converted.
 */
#include "settings/setting_list_value_histogram.h"

#include <QLabel>

#include "access/korvanelr_objects.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_white_black_warn.h"
#include "liveview/histogram_view.h"
#include "liveview/live_picture.h"
#include "port/dispatch.h"
#include "ui/texts.h"

namespace {

// Indexed by channel. The captions, the readout names and the markers in
// setHistogramDataAtPosition must keep the same order: luminance, red, green, blue.
constexpr const char* kCaptionKeys[SettingListValueHistogram::kChannels] = {
    "Setting_Detail_Histogram_L", "Setting_Detail_Histogram_R", "Setting_Detail_Histogram_G",
    "Setting_Detail_Histogram_B"};
constexpr const char* kReadoutNames[SettingListValueHistogram::kChannels] = {"lblLumiance", "lblRed", "lblGreen",
                                                                              "lblBlue"};
constexpr unsigned kUnderWarnOn = 5, kUnderWarnOff = 0, kOverWarnOn = 250, kOverWarnOff = 255;

// One conversion at a time in the whole application: frames that come meanwhile are skipped.
std::atomic_flag g_converting = ATOMIC_FLAG_INIT;

KVTCtrlLiveview& Live() { return *KVTCtrlLiveview::GetInstance(); }

// Without a camera or its property interface the record stays zeroed, so callers get a display
// mode of 0 and need no test of their own.
_KORVANELR_PROPERTY ReadSettings() {
  _KORVANELR_PROPERTY record{};
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr && camera->m_pPropertyIF != nullptr) camera->m_pPropertyIF->ReadProperty(&record);
  return record;
}

// Stays false unless the call reaches a white/black warning controller that reports the warning as
// on.
bool WarningOn() {
  bool on = false;
  Live().m_pWhiteBlackWarn.Call([&](KVTBase& b) {
    if (auto* warn = dynamic_cast<KVTCtrlWhiteBlackWarn*>(&b)) on = warn->isWhiteBlackWarn();
  });
  return on;
}

// A negative coordinate means that no point is chosen. Zero is a real position, so (0, 0) counts
// as set.
bool ReadoutPositionSet() { return Live().m_fReadoutPointX >= 0 && Live().m_fReadoutPointY >= 0; }

}  // namespace

// The readouts start hidden and appear once there are readings to show. Captions get their texts
// in initializeProperty.
SettingListValueHistogram::SettingListValueHistogram(Key key, QWidget* parent) : NSTableBaseCellView(key, parent) {
  resize(316, 92);
  setObjectName("SettingListValueHistogram");
  // The column's dark ground, so the cell reads the same wherever it is shown.
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet("#SettingListValueHistogram { background-color: rgb(31, 31, 31); }");
  histogramView_ = new HistogramView(this);
  histogramView_->setObjectName("histogramView");
  histogramView_->setGeometry(8, 6, 217, 80);
  colorLabelBaseView_ = new QWidget(this);
  colorLabelBaseView_->setObjectName("colorLabelBaseView");
  colorLabelBaseView_->setGeometry(233, 6, 76, 80);
  for (int c = 0; c < kChannels; ++c) {
    captions_[c] = new QLabel(colorLabelBaseView_);
    // Four rows of 20 pixels fill the 80-pixel base view, with blue at 3 * 20 = 60.
    captions_[c]->setGeometry(0, c * 20, 18, 20);
    captions_[c]->setStyleSheet("color: white;");
    readouts_[c] = new QLabel(colorLabelBaseView_);
    readouts_[c]->setObjectName(kReadoutNames[c]);
    readouts_[c]->setGeometry(20, c * 20, 56, 20);
    readouts_[c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    readouts_[c]->setStyleSheet("color: white;");
    readouts_[c]->hide();
  }
}

// Null both when nothing is bound and when the bound controller is of another kind, so callers
// test one result.
KVTCtrlHistogram* SettingListValueHistogram::Controller() const {
  return dynamic_cast<KVTCtrlHistogram*>(kvtController());
}

// Both numbers are read under one lock, so they belong to the same picture even if a new one is
// being stored.
QSize SettingListValueHistogram::bitmapSize() const {
  std::lock_guard<std::mutex> g(bitmapLock_);
  return QSize(static_cast<int>(bmpWidth_), static_cast<int>(bmpHeight_));
}

// Drops the earlier binding's pixels before the new controller is set, so its picture cannot serve
// as a basis for readings. The display mode and warning levels are set next, and the first picture
// is asked for last.
void SettingListValueHistogram::initializeProperty(void* controller) {
  for (int c = 0; c < kChannels; ++c) captions_[c]->setText(ui::Text(kCaptionKeys[c]));
  {
    std::lock_guard<std::mutex> g(bitmapLock_);
    pBitmapData_.clear();
    bmpWidth_ = bmpHeight_ = bmpBytesPerRow_ = 0;
  }
  setKvtController(dynamic_cast<KVTCtrlHistogram*>(static_cast<KVTBase*>(controller)));
  registerKVTCallBack();
  KVTCtrlHistogram* histogram = Controller();
  if (!histogram) return;
  histogramView_->setHistogramDispMode(ReadSettings().hgDispMode);
  HideReadouts();
  setWhiteBlackWarnArea(WarningOn());
  // The controller is told of a live frame or a captured image, depending on whether live view is
  // running, so the cell need not wait for the next event.
  histogram->Update(Live().isLiveviewRunning() ? KVT_EVENTTYPE_LIVEVIEW_IMAGE : KVT_EVENTTYPE_IMAGECAPTURED, nullptr);
}

void SettingListValueHistogram::update(long event) {
  KVTCtrlHistogram* histogram = Controller();
  if (!histogram) return;
  switch (event) {
    case KVT_EVENTTYPE_LIVEVIEW_IMAGE:
      HandOverFrame();
      return;
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED:
      // Null data with a zero size empties the view.
      histogramView_->setHistogramData(nullptr, liveview::SizeD{0, 0});
      return;
    case KVT_EVENTTYPE_IMAGECAPTURED:
      if (histogram->isCameraConnect()) HandOverCapturedImage();
      return;
    case KVT_EVENTTYPE_SETTINGS_WRITTEN:
      ApplySettings();
      return;
    case KVT_EVENTTYPE_WHITEBLACKWARN_ON:
      setWhiteBlackWarnArea(true);
      return;
    case KVT_EVENTTYPE_WHITEBLACKWARN_OFF:
      setWhiteBlackWarnArea(false);
      return;
    case KVT_EVENTTYPE_HISTOGRAM_UPDATE:
      // Off the main thread already, on the thread whose delivery keeps the cell bound meanwhile.
      setHistogramDataAtPosition();
      return;
    default:
      return;
  }
}

void SettingListValueHistogram::ApplySettings() {
  histogramView_->setHistogramDispMode(ReadSettings().hgDispMode);
  setWhiteBlackWarnArea(WarningOn());
}

// Copies the frame inside the critical section and decodes it after leaving, so the live-view
// buffer is not held during the slow part.
void SettingListValueHistogram::HandOverFrame() {
  KVTCtrlLiveview& live = Live();
  std::vector<std::uint8_t> bytes;
  live.LiveViewImageDataEnterCriticalSection();
  const long size = *live.GetLiveImageDataSize();
  if (size > 0) {
    // The reported size is capped at the buffer's size, so the copy cannot read past its end.
    const auto length = static_cast<std::size_t>(std::min<long>(size, KVTCtrlLiveview::kLiveImageBufferSize));
    bytes.assign(live.GetLiveImageData(), live.GetLiveImageData() + length);
  }
  live.LiveViewImageDataLeaveCriticalSection();
  if (bytes.empty()) return;
  setHistogramData(bytes);
  if (ReadoutPositionSet()) setHistogramDataAtPosition();
}

void SettingListValueHistogram::HandOverCapturedImage() {
  long length = 0;
  unsigned char* data = Live().GetPostImageData(&length, 1);
  if (data == nullptr) {
    histogramView_->setHistogramData(nullptr, liveview::SizeD{0, 0});
    return;
  }
  std::vector<std::uint8_t> bytes;
  if (length > 0) bytes.assign(data, data + length);
  // The image is handed back as soon as the bytes are copied, before decoding. The null case
  // returns earlier and has nothing to release.
  Live().ReleasePostImageData(data);
  setHistogramData(bytes);
  if (ReadoutPositionSet()) setHistogramDataAtPosition();
}

// Returns false when another conversion is running, no controller is bound or the bytes do not
// decode. The stored bitmap then stays as it was.
bool SettingListValueHistogram::setHistogramData(const std::vector<std::uint8_t>& data) {
  if (g_converting.test_and_set()) return false;
  // Clears the flag on each way out, including the early returns. It is declared after the test,
  // so a call that was turned away does not clear the flag of the one still running.
  struct Clear {
    ~Clear() { g_converting.clear(); }
  } clear;
  KVTCtrlHistogram* histogram = Controller();
  if (!histogram) return false;
  std::optional<liveview::LivePicture> picture = liveview::DecodeJpeg(data.data(), data.size());
  if (!picture) return false;
  // The counts come from the controller's own table. Decoding supplies the picture's size here and
  // the pixels kept below.
  histogramView_->setHistogramData(&histogram->m_Histogram[0][0],
                                   liveview::SizeD{static_cast<double>(picture->width), static_cast<double>(picture->height)});
  std::lock_guard<std::mutex> g(bitmapLock_);
  // Pixels, size and row length change under one lock, so a reader cannot pair new pixels with an
  // old width.
  pBitmapData_ = std::move(picture->pixels);
  bmpWidth_ = picture->width;
  bmpHeight_ = picture->height;
  bmpBytesPerRow_ = picture->bytesPerRow;
  return true;
}

void SettingListValueHistogram::HideReadouts() {
  for (QLabel* label : readouts_) label->hide();
}

// Does nothing until a picture has been decoded. The lock covers that test alone and is released
// before the view is called.
void SettingListValueHistogram::setHistogramDataAtPosition() {
  KVTCtrlHistogram* histogram = Controller();
  if (!histogram) return;
  {
    std::lock_guard<std::mutex> g(bitmapLock_);
    if (pBitmapData_.empty()) return;
  }
  // With no point chosen, the markers are taken off the view and the labels hidden, so old
  // readings do not linger.
  if (!ReadoutPositionSet()) {
    histogramView_->setHistogramIndexVal(nullptr);
    PostToMain([this] { HideReadouts(); });
    return;
  }
  // The controller's four readings and an unused fifth marker.
  const std::array<std::uint64_t, 5> markers = {histogram->m_PixelY, histogram->m_PixelR, histogram->m_PixelG,
                                                histogram->m_PixelB, 0};
  // The readings are captured by value, so the labels and the markers show the same set even if
  // the controller's fields change before this runs.
  PostToMain([this, markers] {
    for (int c = 0; c < kChannels; ++c) {
      readouts_[c]->show();
      readouts_[c]->setText(QString::asprintf("%lu", static_cast<unsigned long>(markers[c])));
    }
    histogramView_->setHistogramIndexVal(markers.data());
  });
}

// Sets the same two levels on the controller and the view: 5 and 250 with the warning on, 0 and
// 255 with it off. Without a controller the view still gets them.
void SettingListValueHistogram::setWhiteBlackWarnArea(bool on) {
  KVTCtrlHistogram* histogram = Controller();
  const unsigned under = on ? kUnderWarnOn : kUnderWarnOff, over = on ? kOverWarnOn : kOverWarnOff;
  unsigned char dark[3] = {0, 0, 255}, bright[3] = {255, 0, 0};
  if (histogram) {
    histogram->SetUnderExposedWarningArea(under, dark);
    histogram->SetOverExposedWarningArea(over, bright);
  }
  histogramView_->setExposedWarningLevel(static_cast<int>(under), static_cast<int>(over));
}
