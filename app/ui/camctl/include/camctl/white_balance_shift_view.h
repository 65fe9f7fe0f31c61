#pragma once
// The 19 x 19 white-balance shift grid: the camera controller holds the cells, built once for this
// view's area inside a 6.5-point border. Cells are in the platform's bottom-left coordinates; a
// click is flipped once and answered with the cell's red and blue steps.
#include <QWidget>

class KVTCtrlCamera;
class WhiteBalanceShiftImageView;

class WhiteBalanceShiftViewDelegate {
 public:
  virtual void notifyMouseClicked(long red, long blue) = 0;

 protected:
  ~WhiteBalanceShiftViewDelegate() = default;
};

class WhiteBalanceShiftView : public QWidget {
 public:
  explicit WhiteBalanceShiftView(QWidget* parent = nullptr);

  // The first call binds the controller and has it build the grid; the map is added once.
  void initializeWBShiftRect(KVTCtrlCamera* camera);
  double GetWBShiftAreaWidth() const;
  double GetWBShiftAreaHeight() const;

  KVTCtrlCamera* kvtController() const { return m_kvtController; }
  WhiteBalanceShiftImageView* wbSftImgView() const { return m_wbSftImgView; }
  WhiteBalanceShiftViewDelegate* delegate() const { return m_delegate; }
  void setDelegate(WhiteBalanceShiftViewDelegate* delegate) { m_delegate = delegate; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  KVTCtrlCamera* m_kvtController = nullptr;
  WhiteBalanceShiftImageView* m_wbSftImgView = nullptr;
  WhiteBalanceShiftViewDelegate* m_delegate = nullptr;
};
