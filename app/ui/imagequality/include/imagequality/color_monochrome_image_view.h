#pragma once
// The picture under the colour and monochrome grid ("PIXMAP_MONOCOLOR", drawn here when the
// resource folder has no file of that name) and the white round marker on the controller's copy of
// the selection. Clicks pass through to the grid beneath.
#include <QImage>
#include <QPixmap>
#include <QWidget>

class KVTBase;
class KVTCtrlImageQualitySettings;

class ColorMonochromeImageView : public QWidget {
 public:
  explicit ColorMonochromeImageView(QWidget* parent = nullptr);
  ~ColorMonochromeImageView() override;
  ColorMonochromeImageView(const ColorMonochromeImageView&) = delete;
  ColorMonochromeImageView& operator=(const ColorMonochromeImageView&) = delete;

  // Binds the controller and takes one reference, only while it has none.
  void setKVTController(KVTBase* controller);
  KVTCtrlImageQualitySettings* kvtController() const { return m_kvtController; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KVTCtrlImageQualitySettings* m_kvtController = nullptr;
  QPixmap m_image;
  QImage m_drawn;  // our picture, made once for the view's size
};
