/*
 * Tracing that records nothing: each call ignores its arguments and returns TRACE_ACCEPTED.
 */
#include "core/trace.h"

int DEBUG_LOG_PRINTF(const char*, ...) { return TRACE_ACCEPTED; }
int DEBUG_LOG_WRITE_DATA(const void*, unsigned) { return TRACE_ACCEPTED; }
int DEBUG_StartLog(void*) { return TRACE_ACCEPTED; }
int DEBUG_EndLog() { return TRACE_ACCEPTED; }
