#pragma once
// The thumbnail well of the overlay settings: one picture file dropped on it is shown and reported
// to the delegate. Only one local file with a picture extension is taken.
#include <QImage>
#include <QUrl>
#include <QWidget>

class QMimeData;

class ThumbnailOverlayViewDelegate {
 public:
  virtual ~ThumbnailOverlayViewDelegate() = default;
  virtual void selectedOverlayImage(const QUrl& file) = 0;
  // The picture of the file, null when it cannot be read.
  virtual QImage getOverlayImage(const QUrl& file) = 0;
};

class ThumbnailOverlayView : public QWidget {
 public:
  explicit ThumbnailOverlayView(QWidget* parent = nullptr);

  void setImage(const QImage& image);
  const QImage& image() const { return m_image; }
  bool isDragging() const { return m_bIsDragging; }
  ThumbnailOverlayViewDelegate* delegate() const { return m_delegate; }
  void setDelegate(ThumbnailOverlayViewDelegate* delegate) { m_delegate = delegate; }
  // Whether the dragged data is exactly one local picture file.
  static bool acceptableObject(const QMimeData* data);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetDragging(bool on);

  QImage m_image;
  bool m_bIsDragging = false;
  ThumbnailOverlayViewDelegate* m_delegate = nullptr;  // not owned
};
