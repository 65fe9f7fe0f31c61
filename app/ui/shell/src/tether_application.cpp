#include "shell/tether_application.h"

#include <malloc.h>
#include <unistd.h>

#include <QApplication>

#include "controllers/property_register.h"
#include "platform/debuglog.h"
#include "platform/modules.h"
#include "platform/utilities.h"
#include "port/bundle.h"
#include "shell/menu_enabled_hook.h"
#include "shell/settings_folder_source.h"
#include "tether/host_sender.h"
#include "tether/menu_tables.h"
#include "tether/tether_service.h"

namespace shell {
namespace {

constexpr const char* kDebugLogFile = "/tmp/kvdbg/kv_tether_plugin.log";
constexpr const char* kAccessBundleName = "KorvaneLR_Pro.bundle";
constexpr const char* kIdleInhibitorName = "Korvane TetherService Wakeup";
// The one system version that needed a warning has no counterpart here: the check only logs.
constexpr const char* kSystemVersionFile = "/System/Library/CoreServices/SystemVersion.plist";

struct CommandRow {
  int topTag, tag;
  void (TetherTask::*command)();
};
constexpr int kHideApplicationTag = 6, kHideOthersTag = 7, kShowAllTag = 8;

constexpr CommandRow kCommands[] = {
    {1, 1, &TetherTask::doMenuAbout},   {1, 2, &TetherTask::doMenuControlPanel}, {1, 3, &TetherTask::doMenuPreferences},
    {2, 12, &TetherTask::doMenuBackup}, {2, 13, &TetherTask::doMenuRestore},
    {menu_tag::kView, menu_tag::kViewCameraStatus, &TetherTask::doMenuCameraStatus},
};

}  // namespace

TetherApplication::TetherApplication(TetherServiceFactory factory)
    : factory_(factory), bar_(std::make_unique<QMenuBar>()), menu_(std::make_unique<QtMainMenu>(bar_.get())) {
  task_.setMainMenu(menu_.get());
  ConnectMenuActions();
  InstallMenuEnabledHook(task_);
}

TetherApplication::~TetherApplication() {
  RemoveMenuEnabledHook();
  // No more input, and no more events queued; then the requests still queued run out here, while
  // everything they reach is alive (the service is gone: they answer nothing).
  input_.reset();
  SetHostChannel(nullptr);
  if (requestQueue_) requestQueue_->Sync([] {});
  // The delegate's threads may still reach the power service and the menu.
  task_.joinWorkers();
  task_.setShell(nullptr);
  task_.setCameraSource(nullptr);
  run_.shell.reset();
  requestQueue_.reset();
  accumulator_.reset();
  if (power_) power_->AllowIdleDisplaySleep();
  PropertyRegister::SetFolderSource(nullptr);
}

void TetherApplication::ConnectMenuActions() {
  for (const CommandRow& row : kCommands)
    if (QtMenuItem* item = menu_->Item(row.topTag, row.tag))
      QObject::connect(item->action(), &QAction::triggered, [this, command = row.command] { (task_.*command)(); });
  // The end item is a standalone run's quit: the main window controller asks first.
  if (QtMenuItem* end = menu_->Item(1, 9))
    QObject::connect(end->action(), &QAction::triggered, [this] { task_.doMenuTetherEnd(); });
  // This desktop has no application to hide and show again (no dock to bring its windows back):
  // the hide items are left out rather than hiding windows nothing could return.
  for (int tag : {kHideApplicationTag, kHideOthersTag, kShowAllTag})
    if (QtMenuItem* item = menu_->Item(1, tag)) item->SetHidden(true);
  for (const MenuShortcutRow& row : MenuShortcutRows())
    if (QtMenuItem* item = menu_->Item(row.topTag, row.itemTag))
      QObject::connect(item->action(), &QAction::triggered,
                       [this, item, function = row.function] { task_.doMenuAction(item, function); });
}

bool TetherApplication::Launch() {
  notifyQueue_ = port::dispatch::CreateSerialQueue("capdeck.tether.notify");
  InitLogFile(kDebugLogFile);
  // Set even when the bundle is not there, so a failed load names the place it was looked for.
  if (const auto main = port::MainBundle()) SetModulePath((main->ResourcesPath() / kAccessBundleName).c_str());
  task_.checkStartingMode();
  // Window frames and controller settings are kept in the camera object's settings folder.
  InstallSettingsFolderSource();
  if (*StartingModeRetention::GetInstance() == 0) {
    // Replies are written on the request queue; events are copied onto it.
    requestQueue_ = port::dispatch::CreateSerialQueue("capdeck.tether.request");
    SetHostChannel(std::make_shared<HostMessageChannel>(
        [](const AgByteBlock& frame) { return WriteAllToDescriptor(STDOUT_FILENO, frame); }, requestQueue_));
    if (!requestHandler_)
      requestHandler_ = [this](std::unique_ptr<CRCMessage> message) {
        std::shared_ptr<CRCMessage> shared(std::move(message));
        requestQueue_->Async([this, shared]() mutable {
          DispatchToService(*shared);
          const bool large = static_cast<std::size_t>(shared->frameLength) > AgRCMessageAccumulator::kLargeFrame;
          shared.reset();
          // The allocator keeps what a large message freed for the process; it goes back to the
          // system once the message is gone, so one large request does not stay resident.
          if (large) ::malloc_trim(0);
        });
      };
  }
  debugmsg("read[%s] error[%s]", kSystemVersionFile, "no such file");
  task_.setTerminateRequest([this] { RequestQuit(); });

  port::process::IgnoreSigpipe();
  accumulator_ = std::make_unique<AgRCMessageAccumulator>(this);
  // The accumulator reads in every mode; only a tether run listens to what it hears.
  input_ = std::make_unique<port::process::InputReader>(
      STDIN_FILENO, port::dispatch::MainQueue(),
      [this](std::vector<std::uint8_t> chunk) { accumulator_->dataWasRead(chunk.data(), chunk.size()); },
      [this] { accumulator_->dataWasRead(nullptr, 0); });

  power_ = std::make_unique<port::power::PowerService>();
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { task_.willShutdown(); });
  power_->WatchSleep([this](std::function<void()> release) { task_.receiveSleepNote("PrepareForSleep", release); },
                     [this] { task_.receiveWakeupNote("PrepareForSleep"); });
  task_.setCaffeinate(
      [this] {
        const bool ok = power_->PreventIdleDisplaySleep(kIdleInhibitorName);
        debugmsg(ok ? "caffeinateEnable Success !" : "caffeinateEnable Failed !");
        return ok;
      },
      [this] {
        const bool ok = power_->AllowIdleDisplaySleep();
        debugmsg(ok ? "caffeinateDisable Success !" : "caffeinateDisable Failed !");
        return ok;
      });

  // What the input and the power service report reaches the delegate through the main loop, so
  // only once the service below has started.
  run_ = StartTetherRun(task_, factory_, shellOptions_, bar_.get());
  return run_.shell != nullptr;
}

void TetherApplication::DispatchToService(const CRCMessage& message) {
  task_.withTetherService([&](TetherTaskService& service) {
    DispatchHostMessage(service.HostRequestService(), message, &TetherTask::shutdownCallback, &task_);
  });
}

void TetherApplication::RequestQuit() {
  if (!task_.applicationShouldTerminate()) return;
  QCoreApplication::quit();
}

void TetherApplication::messageIsAvailable() {
  // Taken off the queue in every mode, so it cannot grow; a standalone run handles none.
  while (std::unique_ptr<CRCMessage> message = accumulator_->getNextMessage())
    if (*StartingModeRetention::GetInstance() == 0 && requestHandler_) requestHandler_(std::move(message));
}

void TetherApplication::readHandleIsFinished() { task_.readHandleIsFinished(); }

}  // namespace shell
