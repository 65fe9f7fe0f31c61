/*
 * Shows the camera's live view as a picture in a settings cell. The constructor gives the cell a
 * navigator of its own and registers for events. Each event, whatever its kind, decodes the
 * current frame on the calling thread and posts the picture to the main thread, where the label is
 * set. An event without a decodable frame leaves the old picture standing.
 */
#include "settings/setting_list_value_image_view.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "ui/images.h"

namespace {

// The live view's frame as a picture; a null image when its bytes are none.
QImage CurrentFrame(KVTCtrlLiveviewNav& navigator) {
  KVTCtrlLiveview& liveview = *KVTCtrlLiveview::GetInstance();
  liveview.LiveViewImageDataEnterCriticalSection();
  QImage image;
  // The reported size is held to the buffer's bounds. Decoding stays inside the critical section
  // because it reads the shared buffer directly; the finished image no longer needs it.
  const long size = std::clamp(*navigator.GetLiveImageDataSize(), 0L, KVTCtrlLiveview::kLiveImageBufferSize);
  if (size > 0) image = QImage::fromData(navigator.GetLiveImageData(), static_cast<int>(size), "JPEG");
  liveview.LiveViewImageDataLeaveCriticalSection();
  return image;
}

}  // namespace

SettingListValueImageView::SettingListValueImageView(Key key, QWidget* parent)
    : NSTableBaseCellView(key, parent), contentImageView_(new QLabel(this)) {
  contentImageView_->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(contentImageView_);
  auto* navigator = new KVTCtrlLiveviewNav(KVTCtrlLiveviewNav::Unregistered{});
  setKvtController(navigator);
  navigator->Release();  // the cell's reference is the only one
  registerKVTCallBack();
}

void SettingListValueImageView::update(long event) {
  (void)event;
  auto* navigator = dynamic_cast<KVTCtrlLiveviewNav*>(kvtController());
  if (!navigator) return;
  QImage image = CurrentFrame(*navigator);
  if (image.isNull()) return;
  PostToMain([this, image = std::move(image)] { setLiveImage(image); });
}

void SettingListValueImageView::setImageToContentImageView(const QString& name) {
  contentImageView_->setPixmap(ui::Image(name));
}

void SettingListValueImageView::setLiveImage(const QImage& image) {
  // Scaled to the label's size at this moment, so a resized label gets a matching picture with the
  // next frame.
  contentImageView_->setPixmap(QPixmap::fromImage(image).scaled(contentImageView_->size(), Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation));
}
