#pragma once
// The question a cell asks before the computer takes over a setting the camera has a hardware
// switch for. Shared by the cells whose menus can reach such a setting.
#include <functional>
#include <string>

#include "port/appkit/pop_up_button.h"

class KVTController;

// Asks on a worker whether the named control is a hardware switch not yet handed over (the camera
// has the remote-switch function and the controller's switch value is not the computer's); if so
// the pop-up's open menu closes and an alert asks on the main queue (through toMain, which drops
// the block once the cell is gone). completion(true) once the user agreed, (false) when nothing
// needed asking, never after a refusal; it runs on a worker.
void ConfirmHardSwitchWithAlert(KVTController* controller, const std::string& name, port::appkit::PopUpButton* popUp,
                                const std::function<void(std::function<void()>)>& toMain,
                                std::function<void(bool)> completion);

// Tells the user that the camera kept its switch (the hand-over was refused), over the pop-up's
// window; main thread.
void AlertHardSwitchRefused(port::appkit::PopUpButton* popUp);

// Once the user agreed: hands the switch to the computer on a worker, then on the main queue opens
// the pop-up's menu again (the alert closed it), or tells that the camera kept its switch. Neither
// once the cell's controller (current) is another than the one that took it.
void TakeHardSwitchAndReopen(KVTController* controller, port::appkit::PopUpButton* popUp,
                             const std::function<void(std::function<void()>)>& toMain,
                             std::function<KVTController*()> current);

// The hard-switch value that leaves the switch to the computer.
inline constexpr long kHardSwitchRemote = 2;
