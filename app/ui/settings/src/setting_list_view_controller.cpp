/*
 * Feeds the outline of camera setting groups and keeps it in step with the camera. Controllers
 * live in two containers, one for the groups and one for the title pane; camera events enter
 * through notifyEvent, go on to the containers and, where the set of active groups may change,
 * lead to a rebuild and an outline reload on the main queue. The outline in turn asks for counts,
 * children, cells and heights, answered from a locked snapshot of the active kinds and from the
 * container between cs_enter and cs_leave. Jobs for other threads are counted so that destruction
 * and quitting can wait for them, and closures posted to main are dropped once the object is gone.
 */
#include "settings/setting_list_view_controller.h"

#include <QVBoxLayout>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/kvt_container.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/kvt_ctrl_title.h"
#include "controllers/liveview/kvt_container_assist_tool.h"
#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "controllers/kvt_ctrl_image_info.h"
#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "controllers/settings/kvt_ctrl_focus_setting.h"
#include "controllers/settings/kvt_ctrl_image_quality_settings.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "controllers/settings/kvt_ctrl_shooting_settings.h"
#include "settings/image_quality_layout.h"
#include "settings/setting_list_cells.h"
#include "settings/setting_list_value_set_up.h"
#include "shell/shell_camera.h"
#include "shell/title_controls_view.h"
#include "shell/title_pain_services.h"
#include "ui/texts.h"

namespace {

constexpr long kTitlePaneMask = 0x207F;
constexpr double kNavigatorWidth = 296;
constexpr double kNavigatorHeight = 222;
constexpr long kCameraPriority = 1;
constexpr long kComputerPriority = 2;

using port::appkit::OutlineItem;

}  // namespace

SettingListViewController::SettingListViewController(ShellCamera* camera, ScreenSpace screens)
    : camera_(camera), screens_(std::move(screens)) {
  initialize();
}

SettingListViewController::~SettingListViewController() {
  // Raised before the waits, because notifyEvent and doDevicePropChange test it: events that still
  // arrive return early, and a property check already queued ends at once instead of reading the
  // camera.
  isTerminated_ = true;
  // What runs for the list on other threads ends before anything of it goes: the serial queue is
  // joined, the workers counted out (on main the loop turns, so their waits for main end).
  queueReloadSettingList_.reset();
  port::dispatch::WaitUntil([this] { return workersUnderWay_.load() == 0; });
  // Closures from PostToMain hold a weak copy of this pointer. After the reset their lock() fails,
  // so what is still queued on main is dropped rather than run on a destroyed object.
  alive_.reset();
  // The outline lives until view_ is deleted further down. Without a data source it cannot call
  // back into this object while the rest is taken apart.
  if (outline_) outline_->SetDataSource(nullptr);
  // The cells let go of their controllers before the containers drop theirs.
  delete backupOnlyCell_.data();
  delete view_.data();
  otherSettingContainer_->Release();
  settingContainer_->Release();
  // Last: the focus controller unregisters from the live view as it goes.
  if (focusSetting_) focusSetting_->Release();
}

// Walks SettingListGroups and gives each kind it knows one controller, registered with that
// group's event mask. No camera is read here; which groups are active is settled later by
// ResetActiveGroups.
void SettingListViewController::initialize() {
  settingContainer_ = new KVTContainerDetailSettings();
  otherSettingContainer_ = new KVTContainer(KVTKind_Container);
  for (const SettingListGroup& group : SettingListGroups()) {
    KVTBase* controller = nullptr;
    signed char addRef = 0;
    switch (group.kind) {
      case KVTKind_Histogram: controller = new KVTCtrlHistogram(); break;
      case KVTKind_LiveviewNav: controller = new KVTCtrlLiveviewNav(); break;
      case KVTKind_ContainerAssistTool: controller = new KVTContainerAssistTool(); break;
      case KVTKind_SequentialShooting: controller = new KVTCtrlSequentialShooting(); break;
      case KVTKind_ImageQualitySettings: controller = new KVTCtrlImageQualitySettings(); break;
      case KVTKind_FocusSetting:
        // The live-view controller keeps a pointer to it from its construction on.
        controller = new KVTCtrlFocusSetting();
        // With 1 the container takes a reference of its own and the one from new stays with
        // focusSetting_, to be released last in the destructor. The other controllers are
        // registered with 0, and this class releases nothing for them.
        addRef = 1;
        focusSetting_ = controller;
        break;
      case KVTKind_ShootingSettings: controller = new KVTCtrlShootingSettings(); break;
      case KVTKind_SetUp: controller = new KVTCtrlSetUp(); break;
      case KVTKind_ImageInfomation: controller = new KVTCtrlImageInfomation(); break;
      default: break;  // time lapse: no build registers it
    }
    // A kind without a case above leaves the pointer null, and its group then has no controller in
    // the container.
    if (!controller) continue;
    settingContainer_->RegisterObject(controller, group.eventMask, addRef);
    // The frame and the image in it get the same size, 296 by 222, which is exactly 4:3 (296 x 3 =
    // 222 x 4 = 888).
    if (auto* nav = dynamic_cast<KVTCtrlLiveviewNav*>(controller)) {
      nav->SetSubScreenSize(kNavigatorWidth, kNavigatorHeight);
      nav->SetSubScreenImageSize(kNavigatorWidth, kNavigatorHeight);
    }
  }
  // Property changes run here one after another, so two runs of doDevicePropChange cannot overlap
  // and both act on the same change of mode.
  queueReloadSettingList_ = port::dispatch::CreateSerialQueue("com.capdeck.settinglist.reload");
}

// Builds the widgets at the first request and hands out the same view afterwards. Call it on the
// main thread, as Qt widgets may be created only there.
QWidget* SettingListViewController::view() {
  if (!boolViewDidLoad_) viewDidLoad();
  return view_;
}

void SettingListViewController::viewDidLoad() {
  // Set before the building starts, so that a call to view() made meanwhile does not begin a
  // second build.
  boolViewDidLoad_ = true;
  auto* view = new QWidget();
  view->setObjectName("SettingListView");
  view->setAttribute(Qt::WA_StyledBackground, true);
  view->setStyleSheet("#SettingListView { background-color: rgb(31, 31, 31); }");
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* title = new KVTCtrlTitlePain();
  // The shooting panel's controller: a priority the title sets without announcing it (the check
  // when a camera opens, and again when it comes back) shows or hides the panel through it.
  title->SetCameraController(KVTCtrlCamera::GetInstance());
  auto services = std::make_shared<TitlePainServices>(title, camera_);
  otherSettingContainer_->RegisterObject(title, kTitlePaneMask, 1);
  title->Release();  // the container's and the services' references remain
  titleControlsView_ = MakeView<TitleControlsView>(services, screens_, view);
  layout->addWidget(titleControlsView_);
  outline_ = new SettingListOutlineView(view);
  outline_->SetDataSource(this);
  layout->addWidget(outline_, 1);
  view_ = view;
  titleControlsView_->initializeProperty();

  // The camera is read away from the main thread. The priority mode is stored first, as the value
  // doDevicePropChange compares with, and the outline is reloaded only after the active groups are
  // known, since its row count comes from them.
  RunOnWorker([this] {
    if (CKVCamera* camera = CameraAtUse().get()) lastPriorityMode_ = camera->GetAppCameraPriorityMode(false, true);
    ResetActiveGroups();
    port::dispatch::SyncOnMainQueue([this] {
      if (outline_) outline_->reloadData();
    });
  });
}

// For jobs that need no order among themselves; work that has to run in sequence goes to
// queueReloadSettingList_ instead.
void SettingListViewController::RunOnWorker(std::function<void()> work) {
  RunCounted(*port::dispatch::GlobalQueue(), std::move(work));
}

// The count goes up on the calling thread, before the job is queued; raised inside the job, it
// could still read 0 while work was waiting to start, and the destructor would go on too early.
// After the work it goes down again and the waiters are woken to test it anew.
void SettingListViewController::RunCounted(port::dispatch::Queue& queue, std::function<void()> work) {
  ++workersUnderWay_;
  queue.Async([this, work = std::move(work)] {
    work();
    --workersUnderWay_;
    port::dispatch::WakeWaiters();
  });
}

// The test for life and the work run in one closure on the main queue. As the list's widgets are
// also destroyed on main, the object cannot go between the two.
void SettingListViewController::PostToMain(std::function<void()> work) {
  std::weak_ptr<bool> alive = alive_;
  port::dispatch::MainQueue()->Async([alive, work = std::move(work)] {
    if (alive.lock()) work();
  });
}

// Rebuilds the container's active set and rereads the two layout flags that heightOfRowByItem
// uses. Run it before an outline reload, or the rows are laid out with the heights of the previous
// camera.
void SettingListViewController::ResetActiveGroups() {
  settingContainer_->ResetActiveArray();
  const ImageQualityLayoutFlags flags = ReadImageQualityLayoutFlags(CameraAtUse().get());
  imageQualityToneAndRange_ = flags.toneAndRange;
  imageQualityAIAssist_ = flags.aiAssist;
}

// Gives null when the kind is not found. The callers here rely on that: childOfItem then reports
// no child, and the expand and collapse handlers leave the controller alone.
KVTBase* SettingListViewController::FindActive(KVTKind kind) {
  settingContainer_->cs_enter();
  KVTBase* found = settingContainer_->find(kind);
  settingContainer_->cs_leave();
  return found;
}

void SettingListViewController::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  settingContainer_->GetReferenceCameraPropKeys(keys);
  otherSettingContainer_->GetReferenceCameraPropKeys(keys);
}

void SettingListViewController::restorePropertys() {
  settingContainer_->PropertyRegisterRestore();
  otherSettingContainer_->PropertyRegisterRestore();
}

void SettingListViewController::savePropertys() {
  settingContainer_->PropertyRegisterSave();
  otherSettingContainer_->PropertyRegisterSave();
}

// On the main thread it passes itself to a worker, because resetting the groups reads the camera;
// the second call finds itself off main and does the work. It resets and expands but does not
// reload the outline.
void SettingListViewController::reloadData() {
  if (port::dispatch::MainQueue()->IsCurrent()) {
    RunOnWorker([this] { reloadData(); });
    return;
  }
  ResetActiveGroups();
  expandItems();
}

// Expansion waits for the outline to report its reload as complete, since the header rows to
// expand must exist first. That report may come after this object is destroyed, hence the weak
// pointer tested before the worker is started.
void SettingListViewController::reloadAndExpandItems() {
  if (!outline_) return;
  std::weak_ptr<bool> alive = alive_;
  outline_->reloadDataWithComplete([this, alive] {
    if (alive.lock()) RunOnWorker([this] { expandItems(); });
  });
}

// Reopens the groups whose controllers carry the show flag, which the expand and collapse handlers
// below maintain. The ids are gathered under the container's lock and posted after it is left, so
// the lock is not held longer than the walk needs.
void SettingListViewController::expandItems() {
  std::vector<SettingListItemID> shown;
  settingContainer_->cs_enter();
  const long rows = settingContainer_->numberOfRows();
  for (long i = 0; i < rows; ++i)
    if (KVTBase* controller = settingContainer_->rowAtIndex(static_cast<int>(i)); controller && controller->isShowCtrl())
      shown.push_back(static_cast<SettingListItemID>(controller->GetKind() & 0xFFFF) | kSettingListHeaderFlag);
  settingContainer_->cs_leave();
  for (SettingListItemID header : shown)
    PostToMain([this, header] {
      if (outline_) outline_->expandItem(header);
    });
}

// May be called off the main thread, so outline work is sent to main. The order of telling the
// containers and rebuilding the active set differs by event, as the cases show.
void SettingListViewController::notifyEvent(long event, void* userParam) {
  if (isTerminated_) return;
  const auto both = [&] {
    otherSettingContainer_->Update(event, userParam);
    settingContainer_->Update(event, userParam);
  };
  switch (event) {
    // The controllers hear of the loss before the active set is rebuilt. The reload is
    // synchronous, so the caller goes on only after it has run on main; the flag is tested again
    // there because the list may be stopped during the wait.
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED:
      both();
      ResetActiveGroups();
      port::dispatch::SyncOnMainQueue([this] {
        if (outline_ && !isTerminated_) outline_->reloadData();
      });
      break;
    // Here the order is reversed: the active set is rebuilt for the new camera before the
    // containers pass the event on.
    case KVT_EVENTTYPE_CAMERA_CONNECTED:
      ResetActiveGroups();
      PostToMain([this] { reloadAndExpandItems(); });
      both();
      break;
    // Comparing the priority mode needs a camera read, so it goes to the serial queue while the
    // containers are told at once. The two may finish in either order.
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      if (queueReloadSettingList_) RunCounted(*queueReloadSettingList_, [this] { doDevicePropChange(); });
      both();
      break;
    case KVT_EVENTTYPE_LIVEVIEW_IMAGE:
    case KVT_EVENTTYPE_SETTINGS_WRITTEN:
    case KVT_EVENTTYPE_CONTROL_DISABLE:
    case KVT_EVENTTYPE_CONTROL_ENABLE:
    case 111:
    case KVT_EVENTTYPE_VIEW_CONTROL_DISABLE:
    case KVT_EVENTTYPE_VIEW_CONTROL_ENABLE:
      both();
      break;
    // These events go to the title pane's container alone.
    case 114:
    case 119:
    case 8206:
    case 8208:
      otherSettingContainer_->Update(event, userParam);
      break;
    default:
      break;
  }
}

// Rebuilds the list when the priority mode has changed, and does nothing for other property
// changes. With 1 stored and 2 read, it stores 2 and goes on; the next change that still reads 2
// returns at the comparison. Without a camera the stored mode is compared with itself, so nothing
// happens.
void SettingListViewController::doDevicePropChange() {
  if (isTerminated_) return;
  CKVCamera* camera = CameraAtUse().get();
  const long mode = camera ? camera->GetAppCameraPriorityMode(false, true) : lastPriorityMode_.load();
  if (mode == lastPriorityMode_) return;
  lastPriorityMode_ = mode;
  // The new mode is already stored at this point, so a camera with integrated priority modes keeps
  // its list and later changes compare with the right value.
  if (camera && camera->IsPriorityModeIntegrationSupport()) return;
  ResetActiveGroups();
  KVTCtrlCamera* cameraControl = KVTCtrlCamera::GetInstance();
  // Unless the camera control reports shooting standby, the controllers are disabled before the
  // reload, so the rebuilt cells start from that state.
  if (!cameraControl || !cameraControl->IsShootStandby()) {
    settingContainer_->cs_enter();
    const long rows = settingContainer_->numberOfRows();
    for (long i = 0; i < rows; ++i)
      if (KVTBase* controller = settingContainer_->rowAtIndex(static_cast<int>(i))) controller->DisableCtrl();
    settingContainer_->cs_leave();
  }
  port::dispatch::SyncOnMainQueue([this] {
    if (!isTerminated_) reloadAndExpandItems();
  });
}

// Segment 0 stands for mode 1, any other segment for mode 2. The list is not reloaded here:
// doDevicePropChange does that once a property change shows the new mode. The job captures the
// mode alone and touches nothing of this object.
void SettingListViewController::changePriority(int segment) {
  const long mode = segment == 0 ? kCameraPriority : kComputerPriority;
  RunOnWorker([mode] {
    if (CKVCamera* camera = CameraAtUse().get()) camera->SetAppCameraPriorityMode(mode, 0, false, RunningFunction{});
  });
}

void SettingListViewController::resetProperty() {
  // The title controller is registered in viewDidLoad, so before the view is first built there is
  // nothing to reset.
  if (!otherSettingContainer_->findWithAll(KVTKind_TitlePain)) return;
  if (CKVCamera* camera = CameraAtUse().get()) camera->ReSetAppCameraPriorityMode();
}

// A header has one child, its value row. The root has two rows for each active group, so 5 groups
// give 10. The kinds counted are kept as a snapshot, so that the childOfItem calls that follow,
// with indexes 0 to 9, see the same groups even if a worker changes the active set in between.
int SettingListViewController::numberOfChildrenOfItem(OutlineItem item) {
  if (item) return 1;
  std::vector<KVTKind> kinds;
  settingContainer_->cs_enter();
  const long rows = settingContainer_->numberOfRows();
  for (long i = 0; i < rows; ++i)
    if (KVTBase* controller = settingContainer_->rowAtIndex(static_cast<int>(i))) kinds.push_back(controller->GetKind());
  settingContainer_->cs_leave();
  std::lock_guard<std::mutex> hold(snapshotLock_);
  activeSnapshot_ = std::move(kinds);
  return static_cast<int>(activeSnapshot_.size() * 2);
}

OutlineItem SettingListViewController::childOfItem(int index, OutlineItem item) {
  if (!item) {
    std::lock_guard<std::mutex> hold(snapshotLock_);
    return SettingListRootChild(activeSnapshot_, index);
  }
  const KVTKind kind = SettingListKindOf(*item);
  // The group may have left the active set since the snapshot was taken; the header then reports
  // no child.
  if (!FindActive(kind)) return std::nullopt;
  return static_cast<SettingListItemID>(kind) | kSettingListValueFlag;
}

bool SettingListViewController::isItemExpandable(OutlineItem item) {
  return item && (SettingListIsHeader(*item) || SettingListIsHeaderValue(*item));
}

QWidget* SettingListViewController::viewForItem(port::appkit::OutlineView* outline, OutlineItem item) {
  if (!item) return nullptr;
  const SettingListItemID id = *item;
  const KVTKind kind = SettingListKindOf(id);
  if (SettingListIsSeparator(id))
    return outline->makeViewWithIdentifier(kSettingSeparatorIdentifier, [] { return new SettingListSeparator; });
  if (SettingListIsHeader(id) || SettingListIsHeaderValue(id)) {
    // A header may be handed out again for another group, so its text, id, delegate and arrow are
    // set at each call and not just at creation.
    auto* header = static_cast<SettingListHeader*>(
        outline->makeViewWithIdentifier(kSettingHeaderIdentifier, [] { return new SettingListHeader; }));
    const SettingListGroup* group = SettingListGroupOf(kind);
    header->setHeaderLblStr(group ? ui::Text(group->headerKey) : QString());
    header->setHeaderName(id);
    header->setDelegate(this);
    header->setExpanded(outline->isItemExpanded(id));
    return header;
  }
  if (!SettingListIsValue(id)) return nullptr;
  const SettingListGroup* group = SettingListGroupOf(kind);
  if (!group) return nullptr;
  // The lock is held from the lookup until the cell has taken the controller, so the active set
  // cannot change between the two.
  settingContainer_->cs_enter();
  auto* cell = static_cast<NSTableBaseCellView*>(outline->makeViewWithIdentifier(
      group->valueIdentifier, [kind] { return MakeSettingListCell(kind, nullptr); }));
  if (auto* nav = dynamic_cast<SettingListNaviResizing*>(cell)) nav->setNaviResizeDelegate(this);
  cell->initializeProperty(static_cast<void*>(settingContainer_->find(kind)));
  if (auto* sequential = dynamic_cast<SettingListSequentialShootingHooks*>(cell))
    sequential->setDelegate(sequentialShootingDelegate_);
  settingContainer_->cs_leave();
  return cell;
}

port::appkit::OutlineRowView* SettingListViewController::rowViewForItem(OutlineItem) {
  return new SettingListTableRowView;
}

// Collects the state that row heights depend on and leaves the arithmetic to SettingListRowHeight.
// Without a live-view controller the rotation keeps the default of the inputs struct.
double SettingListViewController::heightOfRowByItem(OutlineItem item) {
  if (!item) return 0;
  SettingListHeightInputs in;
  in.navHeightSize = navHeightSize_;
  if (KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance()) in.liveViewRotateStat = live->GetRotateStat();
  in.imageQualityToneAndRange = imageQualityToneAndRange_;
  in.imageQualityAIAssist = imageQualityAIAssist_;
  return SettingListRowHeight(*item, in);
}

// The show flag set here is what expandItems reads after a reload, so a group opened by the
// photographer opens again. Without a delegate only the header's arrow changes and the flag stays
// as it was.
void SettingListViewController::outlineViewItemWillExpand(OutlineItem item) {
  ShowExpanded(*item, true);
  if (!delegate_) return;
  if (KVTBase* controller = FindActive(SettingListKindOf(*item))) {
    controller->setShowCtrl(true);
    delegate_->expandSetting();
  }
}

void SettingListViewController::outlineViewItemDidCollapse(OutlineItem item) {
  ShowExpanded(*item, false);
  if (!delegate_) return;
  if (KVTBase* controller = FindActive(SettingListKindOf(*item))) {
    controller->setShowCtrl(false);
    delegate_->expandSetting();
  }
}

// A header that has no row view at the moment is skipped; viewForItem sets the arrow from the
// outline's own state when it makes the cell.
void SettingListViewController::ShowExpanded(std::uint32_t headerItem, bool expanded) {
  if (!outline_) return;
  if (auto* row = outline_->rowViewAtRow(outline_->rowForItem(headerItem), false))
    if (auto* header = dynamic_cast<SettingListHeader*>(row->CellView())) header->setExpanded(expanded);
}

void SettingListViewController::expandCollapseItem(std::uint32_t item) {
  if (!outline_) return;
  if (outline_->isItemExpanded(item))
    outline_->collapseItem(item);
  else
    outline_->expandItem(item);
}

// The height is stored first, because the outline answers the note by asking heightOfRowByItem,
// which reads it. The value row follows its header directly, hence header + 1; if the group is
// collapsed, that is another row, which merely has its height asked again.
void SettingListViewController::liveNavRowResize(double height) {
  navHeightSize_ = height;
  if (!outline_) return;
  const int header = outline_->rowForItem(kSettingListHeaderFlag | KVTKind_LiveviewNav);
  if (header >= 0) outline_->noteHeightOfRowWithIndexChanged(header + 1);
}

void SettingListViewController::exitProc() {
  // Stopped for a quit: what runs for the list on other threads ends before the camera goes.
  if (isTerminated_) port::dispatch::WaitUntil([this] { return workersUnderWay_.load() == 0; });
  if (!outline_) return;
  // A cell may offer several of these hooks, so each cast is tried on its own. Rows without a view
  // or cell are passed over.
  for (int row = 0; row < outline_->numberOfRows(); ++row) {
    port::appkit::OutlineRowView* rowView = outline_->rowViewAtRow(row, false);
    QWidget* cell = rowView ? rowView->CellView() : nullptr;
    if (!cell) continue;
    if (auto* nav = dynamic_cast<SettingListNaviResizing*>(cell)) nav->setNaviResizeDelegate(nullptr);
    if (auto* resetting = dynamic_cast<SettingListDelegateResetting*>(cell)) resetting->resetDelegate();
    if (auto* sequential = dynamic_cast<SettingListSequentialShootingHooks*>(cell))
      sequential->closeFocusBKTWindowController();
  }
}

// Finds a cell for backup and restore even when the set-up group is not on screen: first a cell in
// the outline, then the stand-alone one made earlier, and last a new one without a parent. That
// one is kept in backupOnlyCell_ and deleted by the destructor.
SettingListValueSetUp* SettingListViewController::getSettingListValueSetUp() {
  if (outline_)
    for (int row = 0; row < outline_->numberOfRows(); ++row)
      if (port::appkit::OutlineRowView* rowView = outline_->rowViewAtRow(row, false))
        if (auto* cell = dynamic_cast<SettingListValueSetUp*>(rowView->CellView())) return cell;
  if (backupOnlyCell_) return backupOnlyCell_;
  auto* cell = MakeView<SettingListValueSetUp>(nullptr);
  settingContainer_->cs_enter();
  KVTBase* active = settingContainer_->find(KVTKind_SetUp);
  settingContainer_->cs_leave();
  if (active) {
    cell->initializeProperty(static_cast<void*>(active));
  } else {
    auto* own = new KVTCtrlSetUp();
    // The cast to KVTBase* comes before the one to void*, so the address behind the void* is that
    // of the base, as in the other branch; the receiver cannot adjust it once the type is lost.
    cell->initializeProperty(static_cast<void*>(static_cast<KVTBase*>(own)));
    own->Release();  // the cell's reference is its only one
  }
  cell->setBackupRestoreOnly();
  backupOnlyCell_ = cell;
  return cell;
}

std::string SettingListViewController::getBackupSaveFileName() {
  SettingListValueSetUp* cell = getSettingListValueSetUp();
  return cell ? cell->getBackupSaveFileName() : std::string();
}

void SettingListViewController::execBackup(const std::string& file) {
  if (SettingListValueSetUp* cell = getSettingListValueSetUp()) cell->execBackup(file);
}

void SettingListViewController::execRestore(const std::string& file) {
  if (SettingListValueSetUp* cell = getSettingListValueSetUp()) cell->execRestore(file);
}
