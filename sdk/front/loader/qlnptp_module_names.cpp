#include "core/qlnptp_lib.h"

// The front's table of the two transport libraries by index: 0 USB, 1 network.
const char* const QLNPTPModule[2] = {"QLNPTP.dylib", "QLNPTPIP.dylib"};
