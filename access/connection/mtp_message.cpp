// The USB-mode alert runs on the main queue. The connection thread waits for each block there, but
// only until the session stops: a main thread that no longer turns (the host shutting down, or
// waiting for the session itself) must not hold the thread, and with it Exit, for a minute. A block
// handed over never touches the thread's frame, so it may run after the thread gave up on it.
#include "connection/mtp_message.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "alert/window_dialog.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "port/clock.h"
#include "port/dispatch.h"
#include "port/runloop.h"

namespace {

std::unique_ptr<WindowDialog> dialogWindowController;  // main queue only
std::atomic<bool> g_hasDialog{false};

// The blocks' completions and the stop mark share one lock, so one wait sees either.
std::mutex g_waitLock;
std::condition_variable g_waitDone;
bool g_stopped = false;  // under g_waitLock

bool Stopped() {
  std::lock_guard<std::mutex> g(g_waitLock);
  return g_stopped;
}

// Runs block on the main queue and waits until it has run or the waits are stopped; inline on the
// main thread and without a toolkit. A posted block that would show something new (onlyWhileRunning)
// is dropped when it runs after the stop.
void RunOnMainQueue(port::dispatch::Block block, bool onlyWhileRunning) {
  if (port::IsMainThread() || !port::dispatch::HasMainQueue()) {
    block();
    return;
  }
  auto done = std::make_shared<bool>(false);
  port::dispatch::Block posted = [done, onlyWhileRunning, block = std::move(block)] {
    if (!onlyWhileRunning || !Stopped()) block();
    std::lock_guard<std::mutex> g(g_waitLock);
    *done = true;
    g_waitDone.notify_all();
  };
  if (!port::dispatch::PostToMainQueue(posted)) {
    posted();
    return;
  }
  std::unique_lock<std::mutex> lock(g_waitLock);
  g_waitDone.wait(lock, [&] { return *done || g_stopped; });
}

struct ShowRequest {
  explicit ShowRequest(std::int64_t last, std::string name) : lastMessageMs(last), modelName(std::move(name)) {}
  std::atomic<std::int64_t> lastMessageMs;
  const std::string modelName;
};

}  // namespace

void ShowMtpMessage(std::int64_t* lastMessageMs, const std::string& modelName) {
  auto request = std::make_shared<ShowRequest>(*lastMessageMs, modelName);
  RunOnMainQueue([request] {
    const std::int64_t now = port::now_ms();
    if (dialogWindowController && dialogWindowController->isVisible()) {
      dialogWindowController->showWindow();
      dialogWindowController->setLevel(kAlertWindowLevel);
      request->lastMessageMs = now;
      return;
    }
    if (now - request->lastMessageMs <= kAlertRepeatMs) return;
    request->lastMessageMs = now;
    auto controller = std::make_unique<WindowDialog>();
    controller->setIsOld(request->modelName == DecodeProductName(PRODUCT_ID_015, PRODUCT_ID_015_SIZE));
    controller->windowDidLoad();
    controller->setLevel(kAlertWindowLevel);
    controller->showWindow();
    controller->activate();
    dialogWindowController = std::move(controller);
    g_hasDialog = true;
  }, true);
  *lastMessageMs = request->lastMessageMs;
}

void HideMtpMessage() {
  if (!g_hasDialog) return;
  RunOnMainQueue([] {
    if (dialogWindowController) dialogWindowController->close();
    dialogWindowController.reset();
    g_hasDialog = false;
  }, false);
}

void StopMtpMessageWaits() {
  std::lock_guard<std::mutex> g(g_waitLock);
  g_stopped = true;
  g_waitDone.notify_all();
}

void ResumeMtpMessageWaits() {
  std::lock_guard<std::mutex> g(g_waitLock);
  g_stopped = false;
}

bool HasMtpMessage() { return g_hasDialog; }

WindowDialog* CurrentMtpMessage() { return dialogWindowController.get(); }
