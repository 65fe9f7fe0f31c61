// The one logging export the core does not carry; like the others it accepts and writes nothing.
#include "core/trace.h"
#include "module/sdk_functions.h"

int DEBUG_SaveBinary() { return TRACE_ACCEPTED; }
