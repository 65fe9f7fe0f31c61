#pragma once
// What the settings cells share beyond the base: one setting's four readings (display names of the
// allowed values, the values, the current text and value), the camera's release state, and work
// handed to a worker with the cell's controller held for as long as it runs.
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "controllers/kvt_base.h"
#include "port/dispatch.h"

class CKVCamera;
class QLabel;
class QWidget;
namespace port::appkit {
class MenuDelegate;
class PopUpButton;
}  // namespace port::appkit

struct SettingReading {
  std::vector<std::string> names;
  std::vector<long> values;
  std::string text;
  long value = -1;
};

// A cell's caption: the text of a localisation key, shown as plain text.
QLabel* MakeCellLabel(QWidget* parent, const char* key);

// An opened menu's list as the camera gave it: the whole list, or only the current text when the
// camera named no choices; delegate stays the menu's delegate.
void FillOpenedMenu(port::appkit::PopUpButton* popUp, const SettingReading& reading,
                    port::appkit::MenuDelegate* delegate);

// Release-seamless cameras report a release status; its bit 0x100 disables the cell.
struct ReleaseState {
  bool seamless = false;
  bool read = false;
  long status = 0;
  bool Blocks() const { return seamless && read && (status & 0x100) != 0; }
};
ReleaseState ReadReleaseState(CKVCamera* camera);

// The enable flag after a reload: off while the release status blocks, else the controller's
// processing flag negated.
inline bool ReloadEnableFlag(const ReleaseState& release, bool processing) { return !release.Blocks() && !processing; }

// The shared buffer check, on a worker: nothing on release-seamless cameras; otherwise
// apply(enable) on the main queue, enable when the camera's buffer is empty and the controller idle.
void RunBufferCheck(KVTBase* controller, std::function<void(std::function<void()>)> toMain,
                    std::function<void(KVTBase* controller, bool enable)> apply);

// Runs work(controller) on the global queue with one reference held on the controller meanwhile;
// nothing runs without a controller.
template <class Controller>
void RunWithController(Controller* controller, std::function<void(Controller*)> work) {
  if (!controller) return;
  controller->AddRef();
  port::dispatch::GlobalQueue()->Async([controller, work = std::move(work)] {
    work(controller);
    controller->Release();
  });
}

// The style of a cell drawn on the column's dark ground (the cell's object name given): white
// titles and check boxes, grey while disabled.
QString DarkCellStyleSheet(const QString& objectName);
