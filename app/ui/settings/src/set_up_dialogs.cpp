/*
 * Two modal alerts built from text keys: one puts a yes-or-no choice to the user, the other brings
 * an error up on the main thread.
 */
#include "settings/set_up_dialogs.h"

#include "port/appkit/alert.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

bool ConfirmWithAlert(QWidget* parent, const QString& message, const char* okKey, const char* cancelKey) {
  port::appkit::Alert alert;
  alert.SetMessageText(message);
  alert.AddButton(ui::Text(okKey));
  alert.AddButton(ui::Text(cancelKey));
  alert.SetParentWindow(parent ? parent->window() : nullptr);
  return alert.RunModal() == port::appkit::kAlertFirstButtonReturn;
}

void ShowErrorAndWait(const QPointer<QWidget>& owner, const char* key) {
  const QString text = ui::Text(key);
  UIUtility::performBlockOnMainThread(
      [owner, text] {
        port::appkit::Alert alert;
        alert.SetMessageText(text);
        alert.AddButton(ui::Text("BUTTON_OK"));
        // The pointer is tested inside the block, so an owner destroyed before the block runs only
        // leaves the alert without a parent.
        if (owner) alert.SetParentWindow(owner->window());
        alert.RunModal();
      },
      true);
}
