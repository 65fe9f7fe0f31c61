#include "core/qlnptp_lib.h"

// The module's table keeps the names the family's modules have always used; the loader finds
// them as the ".dylib" files of the main bundle's resources.
const char* const QLNPTPModule[2] = {"QLNPTP.dll", "QLNPTPIP.dll"};
