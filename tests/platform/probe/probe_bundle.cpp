// A small bundle for the module-loading tests; it carries its own copy of the platform layer.
#include "platform/modules.h"
#include "port/export.h"

CAPDECK_EXPORT int ProbeAnswer() { return 42; }
CAPDECK_EXPORT void ProbeSetModulePath(const char* path) { SetModulePath(path); }
CAPDECK_EXPORT const char* ProbeGetModulePath() { return GetModulePath(); }
