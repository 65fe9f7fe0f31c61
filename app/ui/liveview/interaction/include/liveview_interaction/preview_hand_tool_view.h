#pragma once
// The zoomed copy of a captured preview that the preview hand tool pans: a picture larger than the
// view, moved within it and stopped at its edges; its origin tells the live view where the display
// point went. Qt's y grows downwards, as this view's always did.
#include <QImage>
#include <QWidget>
#include <atomic>

#include "liveview_interaction/hand_tool_steps.h"

class PreviewHandToolView : public QWidget {
 public:
  explicit PreviewHandToolView(QWidget* parent = nullptr);
  ~PreviewHandToolView() override;

  void setImage(const QImage& image);
  const QImage& image() const { return m_image; }
  // The fitted unzoomed size in the superview; a changed size or rotation lays the view out again.
  void setViewSizeWidth(double width, double height);
  // Follows the zoom: the preview's pixel size, the move range and the display point scaled by s.
  void updateScale(double scale);
  void moveX(double dx, double dy);
  bool canMoveX(double dx) const;
  bool canMoveY(double dy) const;
  void updateDisplayPointFromScale();

  bool isLeftMoveMax() const { return m_isLeftMoveMax; }
  bool isTopMoveMax() const { return m_isTopMoveMax; }
  bool isRightMoveMax() const { return m_isRightMoveMax; }
  bool isBottomMoveMax() const { return m_isBottomMoveMax; }
  int moveMaxX() const { return m_moveMaxX; }
  int moveMinX() const { return m_moveMinX; }
  int moveMaxY() const { return m_moveMaxY; }
  int moveMinY() const { return m_moveMinY; }
  int rotate() const { return m_rotate; }
  // The view's own size before its turn: the picture and its moves count in it.
  liveview_ui::SizeD UnturnedSize() const;
  // The picture's frame in this view.
  liveview_ui::RectD pictureFrame() const { return m_picture; }
  void setPictureFrame(liveview_ui::RectD frame);
  liveview_ui::PointD currentPos() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_rotate = 0;
  int m_zoom = 100;
  int m_parentViewWidth = 0, m_parentViewHeight = 0;
  bool m_isLeftMoveMax = false, m_isTopMoveMax = false, m_isRightMoveMax = false, m_isBottomMoveMax = false;
  int m_moveMaxX = 0, m_moveMinX = 0, m_moveMaxY = 0, m_moveMinY = 0;
  QImage m_image;
  liveview_ui::RectD m_picture;
  std::atomic<double> m_currentX{0}, m_currentY{0};
};
