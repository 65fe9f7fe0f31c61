#pragma once
// The colour map under the white-balance shift grid, with the selected cell's marker: a white
// oval inside the controller's marker rectangle. Clicks pass through to the grid beneath.
#include <QImage>
#include <QPixmap>
#include <QWidget>

class KVTCtrlCamera;

class WhiteBalanceShiftImageView : public QWidget {
 public:
  // camera holds the marker; the grid view hands over its own controller.
  WhiteBalanceShiftImageView(KVTCtrlCamera* camera, const QString& imageName, QWidget* parent);

  const QString& imageName() const { return m_imageName; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KVTCtrlCamera* m_camera;
  QString m_imageName;
  QPixmap m_image;
  QImage m_standIn;  // drawn once for the view's size when the map's picture is missing
};
