#pragma once
// The modal white-balance shift window: the grid over the colour map and the red and blue values.
// A click on a cell writes that shift to the camera off the main thread; marker and values follow
// only a write the camera took. Closing tells the delegate and ends the modal run.
//
// The camera panel opens it with OpenWBShiftWindow (below), or builds one, sets its delegate and
// calls runModal(), then resetDelegate() before letting it go.
#include <QDialog>
#include <memory>

#include "camctl/white_balance_shift_view.h"

class KVTCtrlCamera;
class QLabel;
class WhiteBalanceShiftWindowController;

class WhiteBalanceShiftWindowDelegate {
 public:
  virtual void closeWBShiftWindow() = 0;

 protected:
  ~WhiteBalanceShiftWindowDelegate() = default;
};

class WhiteBalanceShiftWindow : public QDialog {
 public:
  explicit WhiteBalanceShiftWindow(WhiteBalanceShiftWindowController* controller) : m_controller(controller) {}

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape closes the window the same way as its close button.
  void reject() override { close(); }

 private:
  WhiteBalanceShiftWindowController* m_controller;
};

class WhiteBalanceShiftWindowController : public WhiteBalanceShiftViewDelegate {
 public:
  // camera is the process's camera controller; it outlives the window.
  explicit WhiteBalanceShiftWindowController(KVTCtrlCamera* camera);
  ~WhiteBalanceShiftWindowController();
  WhiteBalanceShiftWindowController(const WhiteBalanceShiftWindowController&) = delete;
  WhiteBalanceShiftWindowController& operator=(const WhiteBalanceShiftWindowController&) = delete;

  QDialog* window() const { return m_window.get(); }
  QLabel* lblShiftRValue() const { return m_lblShiftRValue; }
  QLabel* lblShiftBValue() const { return m_lblShiftBValue; }
  WhiteBalanceShiftView* viewWBShiftView() const { return m_viewWBShiftView; }
  KVTCtrlCamera* kvtController() const { return m_kvtController; }
  WhiteBalanceShiftWindowDelegate* delegate() const { return m_delegate; }
  void setDelegate(WhiteBalanceShiftWindowDelegate* delegate) { m_delegate = delegate; }
  long currentShiftR() const { return m_currentShiftR; }
  long currentShiftB() const { return m_currentShiftB; }
  long previusShiftR() const { return m_previusShiftR; }
  long previusShiftB() const { return m_previusShiftB; }

  void windowDidLoad();
  void notifyMouseClicked(long red, long blue) override;
  void updateWindowSettings();
  bool windowShouldClose();
  void closeWindow();
  void windowWillClose();
  void resetDelegate();
  // Shows the window as the application's modal window until it closes; the main queue keeps
  // running meanwhile.
  void runModal();

 private:
  KVTCtrlCamera* m_kvtController;
  std::unique_ptr<WhiteBalanceShiftWindow> m_window;
  QLabel* m_lblShiftRValue = nullptr;
  QLabel* m_lblShiftBValue = nullptr;
  WhiteBalanceShiftView* m_viewWBShiftView = nullptr;
  long m_currentShiftR = 0, m_currentShiftB = 0;
  long m_previusShiftR = 0, m_previusShiftB = 0;
  WhiteBalanceShiftWindowDelegate* m_delegate = nullptr;
  // A write's main-queue step finds the window gone once this is.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The panel's white-balance shift button: the window over `over` (centred on it; on its screen
// when null), run modally with delegate told when it closes. Returns once it has closed.
void OpenWBShiftWindow(KVTCtrlCamera* camera, WhiteBalanceShiftWindowDelegate* delegate, QWidget* over);
