#include "connection/mtp_message.h"

#include <atomic>
#include <memory>

#include "alert/window_dialog.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "port/clock.h"
#include "port/dispatch.h"

namespace {

std::unique_ptr<WindowDialog> dialogWindowController;  // main queue only
std::atomic<bool> g_hasDialog{false};

}  // namespace

void ShowMtpMessage(std::int64_t* lastMessageMs, const std::string& modelName) {
  port::dispatch::SyncOnMainQueue([&] {
    const std::int64_t now = port::now_ms();
    if (dialogWindowController && dialogWindowController->isVisible()) {
      dialogWindowController->showWindow();
      dialogWindowController->setLevel(kAlertWindowLevel);
      *lastMessageMs = now;
      return;
    }
    if (now - *lastMessageMs <= kAlertRepeatMs) return;
    *lastMessageMs = now;
    auto controller = std::make_unique<WindowDialog>();
    controller->setIsOld(modelName == DecodeProductName(PRODUCT_ID_015, PRODUCT_ID_015_SIZE));
    controller->windowDidLoad();
    controller->setLevel(kAlertWindowLevel);
    controller->showWindow();
    controller->activate();
    dialogWindowController = std::move(controller);
    g_hasDialog = true;
  });
}

void HideMtpMessage() {
  if (!g_hasDialog) return;
  port::dispatch::SyncOnMainQueue([] {
    if (dialogWindowController) dialogWindowController->close();
    dialogWindowController.reset();
    g_hasDialog = false;
  });
}

bool HasMtpMessage() { return g_hasDialog; }

WindowDialog* CurrentMtpMessage() { return dialogWindowController.get(); }
