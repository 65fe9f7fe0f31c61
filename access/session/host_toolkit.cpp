#include "session/host_toolkit.h"

#include <dlfcn.h>

#include <QWidget>

#include "port/appkit.h"

namespace {

// The toolkit the bundle links is the host's toolkit too: it stays loaded when the bundle is
// unloaded, as a toolkit unloaded in mid-process strands its one-time state and exit handlers.
void KeepToolkitLoaded() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&QWidget::staticMetaObject), &info) != 0 && info.dli_fname)
    ::dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

void InstallHostToolkit() {
  KeepToolkitLoaded();
  port::appkit::InstallQtMainQueue();
}
