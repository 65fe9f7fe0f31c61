#pragma once
// Control block of the fake transport library (a test double of QLNPTP/QLNPTPIP for the core's
// own tests). Each loaded copy has its own block, reached through FakeQln_State().
#include <cstdint>

struct FakeQlnState {
  int32_t initResult;          // QLN_Init result (0 or -1)
  uint32_t libLastError;       // QLN_GetLastError(null)
  uint32_t sessionLastError;   // QLN_GetLastError(session) after a failed PTP call
  int32_t deviceCount;         // devices QLN_EnumDevice reports (-1: the call fails)
  int32_t openSessionBusy;     // QLN_PTP_OpenSession answers 0x201E this many times first
  uint32_t failPtpWith;        // non-zero: every PTP operation fails with this session error
  int32_t initCalls, exitCalls, enumCalls, openCalls, closeCalls, openSessionCalls, closeSessionCalls;
  int32_t ptpCalls;            // every QLN_PTP_ call
  int32_t propGets, propSets;
  int32_t props[65536];        // device property values
  uint32_t propGetError[65536];  // non-zero: reading that property fails with this error
  // Objects on the camera: handle, compressed size, format, file name.
  uint32_t objectCount;
  uint32_t objectHandles[16];
  uint32_t objectSizes[16];
  uint16_t objectFormats[16];
  char objectNames[16][16];
  int32_t objectInfoCalls, deletes;
  int32_t failPtpBeforeSession;  // non-zero: PTP calls fail leaving the session error alone (libLastError tells)
};

extern "C" FakeQlnState* FakeQln_State();
extern "C" void FakeQln_Reset();
