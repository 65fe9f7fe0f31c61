#pragma once
// The frame of an export over one command class: the command is built with (api, handle), its
// inputs and outputs filled by the caller's fill, and run through API_CommandExec.
#include "module/frame.h"

namespace module {

template <class Command, class Fill>
long CommandExport(const char* name, int api, ZSDK_CameraHandle h, Fill fill) noexcept {
  return Exported(name, h, [&] {
    Command command(api, h);
    fill(command);
    return RunCommand(command);
  });
}

}  // namespace module
