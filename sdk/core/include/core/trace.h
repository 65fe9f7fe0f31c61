#pragma once
// The trace exports of a module (and the front). They accept every call, write nothing and
// return TRACE_ACCEPTED; callers ignore the result. Secrets are never passed to them.
#include "port/export.h"

inline constexpr int TRACE_ACCEPTED = 1;

CAPDECK_EXPORT int DEBUG_LOG_PRINTF(const char* format, ...);
CAPDECK_EXPORT int DEBUG_LOG_WRITE_DATA(const void* data, unsigned size);
CAPDECK_EXPORT int DEBUG_StartLog(void* bundle);
CAPDECK_EXPORT int DEBUG_EndLog();
