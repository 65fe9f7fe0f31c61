#pragma once
// The main window's settings column: the title pane over one outline of settings groups. The list
// owns the groups' controllers (in the settings container, whose active list decides which groups
// show), makes a header, a value row and a separator per shown group, binds each value cell to its
// group's controller, keeps expanded groups expanded over reloads and runs, and fans the window's
// events out to the controllers.
//
// Threads: the outline's callbacks, row views and expansion on the main thread; notifyEvent on any
// other thread (it may wait for main); the property-change check of event 101 on the list's own
// serial queue; rebuilds of the active groups on the global queue. Row heights read only flags
// cached by those rebuilds.
#include <QPointer>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "port/appkit/outline_view.h"
#include "port/dispatch.h"
#include "settings/setting_list_cell_hooks.h"
#include "settings/setting_list_items.h"
#include "settings/setting_list_rows.h"
#include "shell/main_window_columns.h"
#include "shell/screen_space.h"
#include "shell/title_controls_view.h"

class KVTBase;
class KVTContainer;
class KVTContainerDetailSettings;
class ShellCamera;
class SettingListValueSetUp;

class SettingListViewController : public SettingListColumn,
                                  public port::appkit::OutlineDataSource,
                                  public SettingListHeaderDelegate,
                                  public NaviResizeDelegate {
 public:
  SettingListViewController(ShellCamera* camera, ScreenSpace screens);
  ~SettingListViewController() override;

  // MainWindowColumn and SettingListColumn.
  QWidget* view() override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;
  void restorePropertys() override;
  void savePropertys() override;
  void stopProcessing(bool run) override { isTerminated_ = !run; }
  void stopProcessingForShutdown() override { isTerminated_ = true; }
  void exitProc() override;
  // No worker of the column's is under way (its first read of the priority mode and reload among them).
  bool workersIdle() const { return workersUnderWay_.load() == 0; }
  void notifyEvent(long event, void* userParam) override;
  void setSettingListVCdelegate(SettingListViewControllerDelegate* delegate) override { delegate_ = delegate; }
  void setDelegateForSequentialShooting(CameraOperationColumn* column) override { sequentialShootingDelegate_ = column; }
  // On the main thread it hands itself to a worker; there it rebuilds the active groups and
  // re-expands the remembered ones.
  void reloadData() override;
  // The main window's Backup and Restore reach the set-up cell: the outline's, or one made for them
  // alone (bound to the active set-up controller, else to one of its own).
  std::string getBackupSaveFileName() override;
  void execBackup(const std::string& file) override;
  void execRestore(const std::string& file) override;
  SettingListValueSetUp* getSettingListValueSetUp();

  // The outline's data source and delegate.
  int numberOfChildrenOfItem(port::appkit::OutlineItem item) override;
  port::appkit::OutlineItem childOfItem(int index, port::appkit::OutlineItem item) override;
  bool isItemExpandable(port::appkit::OutlineItem item) override;
  QWidget* viewForItem(port::appkit::OutlineView* outline, port::appkit::OutlineItem item) override;
  port::appkit::OutlineRowView* rowViewForItem(port::appkit::OutlineItem item) override;
  double heightOfRowByItem(port::appkit::OutlineItem item) override;
  void outlineViewItemWillExpand(port::appkit::OutlineItem item) override;
  void outlineViewItemDidCollapse(port::appkit::OutlineItem item) override;

  void expandCollapseItem(std::uint32_t item) override;
  void liveNavRowResize(double height) override;

  // Main thread: the outline reloaded, its completion re-expanding the remembered groups.
  void reloadAndExpandItems();
  // Any thread: posts the expansion of every active group whose controller is shown.
  void expandItems();
  // The property-change check of event 101 (never on the main thread).
  void doDevicePropChange();
  // The priority segment: 0 camera priority, else computer priority; the switch runs on a worker.
  void changePriority(int segment);
  void resetProperty();

  bool isHeader(std::uint32_t item) const { return SettingListIsHeader(item); }
  bool isHeaderValue(std::uint32_t item) const { return SettingListIsHeaderValue(item); }

  TitleControlsView* titleControsView() const { return titleControlsView_.data(); }
  SettingListOutlineView* settingLisDetailtView() const { return outline_.data(); }
  KVTContainerDetailSettings* settingContainer() const { return settingContainer_; }
  KVTContainer* otherSettingContainer() const { return otherSettingContainer_; }

 private:
  void initialize();
  void viewDidLoad();
  // Rebuilds the active list and refreshes the cached height flags; on a worker.
  void ResetActiveGroups();
  // Looks the kind up in the active list (under its lock); null when not active.
  KVTBase* FindActive(KVTKind kind);
  void ShowExpanded(std::uint32_t headerItem, bool expanded);
  void PostToMain(std::function<void()> work);
  // Runs work on the global queue; the destructor waits for what is under way.
  void RunOnWorker(std::function<void()> work);
  // Runs work on queue, counted in workersUnderWay_ until it ends.
  void RunCounted(port::dispatch::Queue& queue, std::function<void()> work);

  ShellCamera* camera_;
  ScreenSpace screens_;
  KVTContainerDetailSettings* settingContainer_ = nullptr;
  KVTBase* focusSetting_ = nullptr;  // the extra reference the column takes for the live view
  KVTContainer* otherSettingContainer_ = nullptr;
  double navHeightSize_ = 0;
  QPointer<QWidget> view_;
  QPointer<TitleControlsView> titleControlsView_;
  QPointer<SettingListOutlineView> outline_;
  bool boolViewDidLoad_ = false;
  std::atomic<long> lastPriorityMode_{1};
  std::atomic<bool> isTerminated_{false};
  std::shared_ptr<port::dispatch::Queue> queueReloadSettingList_;
  CameraOperationColumn* sequentialShootingDelegate_ = nullptr;
  SettingListViewControllerDelegate* delegate_ = nullptr;

  // The active kinds as the outline last read them (one snapshot per reload).
  std::mutex snapshotLock_;
  std::vector<KVTKind> activeSnapshot_;
  std::atomic<bool> imageQualityToneAndRange_{false};
  std::atomic<bool> imageQualityAIAssist_{false};

  QPointer<SettingListValueSetUp> backupOnlyCell_;  // owned; made on the first backup or restore without a shown cell
  std::atomic<int> workersUnderWay_{0};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
