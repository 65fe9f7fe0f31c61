#include "session/host_toolkit.h"

#include "port/appkit.h"

void InstallHostToolkit() { port::appkit::InstallQtMainQueue(); }
