#include "shell/window_notice.h"

#include "port/dispatch.h"
#include "ui/texts.h"

void WindowNotice::Show(QWidget* window, const QString& message, const QString& informative) {
  if (alert_) return;
  alert_ = std::make_unique<port::appkit::Alert>();
  alert_->SetAlertStyle(port::appkit::Alert::Style::kWarning);
  alert_->SetMessageText(message);
  alert_->SetInformativeText(informative);
  alert_->AddButton(ui::Text("BUTTON_OK"));
  std::weak_ptr<WindowNotice*> self = self_;
  // Dropped on the next turn of the loop, never inside the box's own signal.
  alert_->BeginSheetModal(window, [self](long) {
    port::dispatch::MainQueue()->Async([self] {
      if (auto owner = self.lock()) (*owner)->alert_.reset();
    });
  });
}
