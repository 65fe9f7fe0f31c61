#pragma once
// The pane at the top of the settings column: the connected camera's name with its connection type,
// the two priority buttons, the shooting-buffer bar and the button that moves the main window to the
// next display. Driven by its title-bar controller's events; answers shortcut functions 8 (priority)
// and 31 (display).
#include <QPointer>
#include <atomic>
#include <memory>

#include "shell/ns_base_view.h"
#include "shell/screen_space.h"
#include "shell/title_pane_services.h"

class CButton;
class CustomProgressIndicator;
class QLabel;
class QPushButton;

class TitleControlsView : public NSBaseView {
 public:
  static constexpr int kWidth = 377, kHeight = 92;

  // services: over the title-bar controller, which the view binds with one reference of its own.
  // Made with MakeView<TitleControlsView>(services, screens, parent).
  TitleControlsView(Key key, std::shared_ptr<TitlePaneServices> services, ScreenSpace screens,
                    QWidget* parent = nullptr);
  ~TitleControlsView() override;

  void initializeProperty() override;
  void update(long event) override;
  void changePriority(QPushButton* button);
  // opened: a camera has just been opened (event 100), perhaps one that went and came back.
  void checkPriority(bool opened = false);
  void setProductName();
  void didPushChangeDisplay();
  void moveWindowRect(const QRectF& target, const QRectF& present);
  void screenParametersChanged();
  void setPriorityBtnEnable(bool enabled);
  void setPCModeOn();
  void setCAMERAModeOn();
  void setButtonTitleAtState(QPushButton* button, bool selected);
  void updateMenuState();
  bool isFullScreen() const;
  double getRemovableVolumeParentViewHeight() const;
  static long TitleControlsViewCallback(int function, void* view);

  CButton* btnChangeDisplay() const { return btnChangeDisplay_; }
  QPushButton* btnPCPriority() const { return btnPCPriority_; }
  QPushButton* btnCameraPriority() const { return btnCameraPriority_; }
  QLabel* productionNamelabel() const { return productionNamelabel_; }
  CustomProgressIndicator* progressBufferStatus() const { return progressBufferStatus_; }
  QWidget* removableVolumeParentView() const { return removableVolumeParentView_; }
  // The priority checks that have ended (their camera work done), and whether one asked is still
  // on its way, for whoever waits on them.
  int priorityChecksDone() const { return priorityChecks_->load(); }
  bool priorityCheckUnderWay() const { return priorityChecksAsked_.load() != priorityChecks_->load(); }
  // Which picture each priority button shows ("title_selected.png" or "title_no_selected.png").
  static QString ButtonImageName(const QPushButton* button);

 private:
  void initialize();
  void Build();
  void PriorityDone(bool computer, long result);
  // Shortcut busy flag.
  static void ClearBusy();

  std::shared_ptr<TitlePaneServices> services_;  // shared with work still on other queues
  ScreenSpace screens_;
  CButton* btnChangeDisplay_ = nullptr;
  QPushButton* btnPCPriority_ = nullptr;
  QPushButton* btnCameraPriority_ = nullptr;
  QWidget* productionNameLabelBaseView_ = nullptr;
  QLabel* productionNamelabel_ = nullptr;
  QWidget* progressBufferStatusBaseView_ = nullptr;
  CustomProgressIndicator* progressBufferStatus_ = nullptr;
  QWidget* removableVolumeParentView_ = nullptr;
  QMetaObject::Connection screenObserver_;
  bool shortcutRegistered_ = false;
  std::atomic<int> priorityChecksAsked_{0};
  std::shared_ptr<std::atomic<int>> priorityChecks_ = std::make_shared<std::atomic<int>>(0);
};
