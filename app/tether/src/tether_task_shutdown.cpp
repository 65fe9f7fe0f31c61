/*
 * Runs the application's launch, its several ways of ending, and its sleep and wake notices.
 * m_lock guards the tether service, and lockDelegate is the way to take it from any thread. Work
 * that may take long goes to worker threads, which the destructor joins. A shut-down asked for
 * from outside goes through shutdownForPlugin and shutdownCallback to a new worker running
 * execShutdown, which ends the service and then asks the application to terminate.
 */
#include "platform/debuglog.h"
#include "platform/utilities.h"
#include "port/dispatch.h"
#include "port/runloop.h"
#include "tether/tether_task.h"

// Set by finishLaunching and cleared by the task's destructor. ShutdownApplication does nothing
// while it is null.
std::atomic<TetherTask*> gTetherTask{nullptr};

namespace {
constexpr int kLockPumpSliceMs = 5;
}

void ShutdownApplication() {
  if (TetherTask* task = gTetherTask.load()) task->startWorker([task] { task->shutdownForPlugin(); });
}

TetherTask::~TetherTask() {
  TetherTask* self = this;
  // Clears the pointer only if it still names this task, so a task registered later is not lost.
  gTetherTask.compare_exchange_strong(self, nullptr);
  {
    auto lock = lockDelegate();
    m_tetherService.reset();
  }
  if (m_caffeinated && m_caffeinateDisable) m_caffeinateDisable();
  // Joined after the lock is released: a worker waiting in lockDelegate could otherwise never
  // finish, nor could this join.
  joinWorkers();
}

// The main thread must not simply block here. endService can hold the lock on a worker while it
// waits for terminateUI on the main queue, so the main thread keeps running its loop in 5 ms
// slices between tries. The mutex is not recursive: code that holds it must not call a method that
// takes it again.
std::unique_lock<std::mutex> TetherTask::lockDelegate() {
  std::unique_lock<std::mutex> lock(m_lock, std::defer_lock);
  if (!port::IsMainThread()) {
    lock.lock();
    return lock;
  }
  while (!lock.try_lock()) port::RunMainLoopSlice(kLockPumpSliceMs);
  return lock;
}

void TetherTask::setTetherService(std::unique_ptr<TetherTaskService> service) {
  auto lock = lockDelegate();
  m_tetherService = std::move(service);
  // The bundle learns the mode at once: requests may reach it before launching ends.
  if (m_tetherService) m_tetherService->SetStartingMode(*StartingModeRetention::GetInstance());
}

bool TetherTask::hasTetherService() {
  auto lock = lockDelegate();
  return m_tetherService != nullptr;
}

void TetherTask::withTetherService(const std::function<void(TetherTaskService& service)>& work) {
  auto lock = lockDelegate();
  if (m_tetherService) work(*m_tetherService);
}

void TetherTask::setCaffeinate(std::function<bool()> enable, std::function<bool()> disable) {
  m_caffeinateEnable = std::move(enable);
  m_caffeinateDisable = std::move(disable);
}

void TetherTask::startWorker(std::function<void()> work) {
  std::lock_guard<std::mutex> g(m_workersLock);
  m_workers.emplace_back(std::move(work));
}

// Each worker is taken off the list under m_workersLock but joined without it, because a running
// worker may call startWorker itself. The loop ends only on an empty list, so workers added in the
// meantime are joined too.
void TetherTask::joinWorkers() {
  for (;;) {
    std::thread worker;
    {
      std::lock_guard<std::mutex> g(m_workersLock);
      if (m_workers.empty()) return;
      worker = std::move(m_workers.back());
      m_workers.pop_back();
    }
    if (worker.get_id() == std::this_thread::get_id())
      worker.detach();  // the last step of a worker that ends the delegate itself
    else if (worker.joinable())
      worker.join();
  }
}

bool TetherTask::finishLaunching() {
  gTetherTask = this;
  bool failed;
  {
    auto lock = lockDelegate();
    // The answer is copied out and the lock released before execShutdown, since endService takes
    // the same lock.
    failed = !m_tetherService || m_tetherService->StartFailed();
  }
  if (failed) {
    execShutdown();
    return false;
  }
  if (m_caffeinateEnable) m_caffeinated = m_caffeinateEnable();
  if (m_mainMenu)
    for (int tag : m_mainMenu->TopItemTags()) setMenuLocalizeName(m_mainMenu->Submenu(tag));
  std::vector<std::uint8_t> record;
  bool recordRead;
  {
    auto lock = lockDelegate();
    if (m_tetherService) m_tetherService->AddCameraDelegate(&TetherTask::TetherTaskMenuCallback, this);
    recordRead = m_tetherService && m_tetherService->ReadSettingsRecord(record);
  }
  // The delegate is registered before this first update, so a camera event that comes after the
  // state was read queues an update of its own.
  updateMenuState();
  loadShortcuts(record.data(), record.size(), recordRead);
  return true;
}

// Under the lock: the interface saves while the camera object still exists, then the service goes.
void TetherTask::endService() {
  auto lock = lockDelegate();
  // Several ways of ending may meet here. The first one removes the service, and later ones return
  // at once, so terminateUI is not run again.
  if (!m_tetherService) return;
  if (m_shell) {
    TetherShellServices* shell = m_shell;
    port::dispatch::SyncOnMainQueue([shell] { shell->terminateUI(); });
  }
  m_tetherService.reset();
}

void TetherTask::requestTerminate() {
  if (!m_terminate) return;
  if (port::IsMainThread()) {
    m_terminate();
    return;
  }
  port::dispatch::MainQueue()->Async(m_terminate);
}

void TetherTask::execShutdown() {
  debugmsg("execShutdown");
  endService();
  requestTerminate();
}

// Holds the lock to the end of ShutdownRequest, which is called with now true and so calls
// shutdownCallback on this same thread.
void TetherTask::shutdownForPlugin() {
  auto lock = lockDelegate();
  if (!m_tetherService) return;
  m_tetherService->DisconnectCamera();
  m_tetherService->CloseThreads();
  // The threads that would run a deferred shut-down have stopped: it runs now.
  m_tetherService->ShutdownRequest(&TetherTask::shutdownCallback, this, true);
}

void TetherTask::shutdownCallback(void* data) {
  debugmsg("shutdownCallback");
  auto* task = static_cast<TetherTask*>(data);
  // A new worker is needed because the caller still holds m_lock: running execShutdown directly
  // would try to take it a second time. The worker waits until shutdownForPlugin lets go.
  if (task) task->startWorker([task] { task->execShutdown(); });
}

void TetherTask::readHandleIsFinished() {
  // Only the tether host's channel ends the run; a standalone run's input is nobody's.
  if (*StartingModeRetention::GetInstance() != 0) return;
  startWorker([this] {
    endService();
    requestTerminate();
  });
}

// Refused as long as the service exists; in starting mode 1 the delegate is asked to end the
// tether session instead. Once endService has removed the service, the next request is let
// through.
bool TetherTask::applicationShouldTerminate() {
  if (!hasTetherService()) return true;
  if (*StartingModeRetention::GetInstance() == 1 && m_delegate) m_delegate->delegateTetherEnd();
  return false;
}

void TetherTask::willShutdown() {
  debugmsg("application received willShutdown notification");
  auto lock = lockDelegate();
  if (m_tetherService) m_tetherService->CancelAllRemainingDownloads();
}

void TetherTask::receiveSleepNote(const std::string& name, std::function<void()> done) {
  debugmsg("receiveSleepNote Start ! Notification from [%s].", name.c_str());
  // done runs on the worker after the camera has had the notice, so the sender can hold off sleep
  // until then. It is called even when there is no service.
  startWorker([this, done = std::move(done)] {
    receiveSleepNotification();
    if (done) done();
  });
  debugmsg("receiveSleepNote Finish !");
}

void TetherTask::receiveWakeupNote(const std::string& name) {
  debugmsg("receiveWakeupNote Start ! Notification from [%s].", name.c_str());
  startWorker([this] { receiveWakeupNotification(); });
  debugmsg("receiveWakeupNote Finish !");
}

void TetherTask::receiveSleepNotification() {
  auto lock = lockDelegate();
  if (m_tetherService) m_tetherService->ReceiveNotification(true);
}

void TetherTask::receiveWakeupNotification() {
  auto lock = lockDelegate();
  if (m_tetherService) m_tetherService->ReceiveNotification(false);
}
