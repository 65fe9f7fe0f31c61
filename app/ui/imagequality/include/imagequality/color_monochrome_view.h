#pragma once
// The 37 x 37 colour and monochrome grid: the image-quality controller holds the cells, built over
// this view's area inside a 20-point margin. Cells are in the platform's bottom-left coordinates
// (warm-cool grows upwards, magenta-green to the right); a click is flipped once, here, and answered
// with its cell's pair.
#include <QWidget>

class KVTCtrlImageQualitySettings;
class ColorMonochromeImageView;

class ColorMonochromeViewDelegate {
 public:
  virtual void notifyMouseClicked(long warmCool, long magentaGreen) = 0;

 protected:
  ~ColorMonochromeViewDelegate() = default;
};

class ColorMonochromeView : public QWidget {
 public:
  static constexpr float kGridMargin = 20;

  explicit ColorMonochromeView(QWidget* parent = nullptr);
  ~ColorMonochromeView() override;
  ColorMonochromeView(const ColorMonochromeView&) = delete;
  ColorMonochromeView& operator=(const ColorMonochromeView&) = delete;

  // The first call binds the controller (one reference held from then on) and has it build the grid;
  // the picture with the marker is added once.
  void initializeColorMonochromeRect(KVTCtrlImageQualitySettings* controller);

  KVTCtrlImageQualitySettings* kvtController() const { return m_kvtController; }
  ColorMonochromeImageView* imageView() const { return m_imageView; }
  ColorMonochromeViewDelegate* delegate() const { return m_delegate; }
  void setDelegate(ColorMonochromeViewDelegate* delegate) { m_delegate = delegate; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  KVTCtrlImageQualitySettings* m_kvtController = nullptr;
  ColorMonochromeImageView* m_imageView = nullptr;
  ColorMonochromeViewDelegate* m_delegate = nullptr;
};
