#include "core/trace.h"

int DEBUG_LOG_PRINTF(const char*, ...) { return 1; }
int DEBUG_LOG_WRITE_DATA(const void*, unsigned) { return 1; }
int DEBUG_StartLog(void*) { return 1; }
int DEBUG_EndLog() { return 1; }
