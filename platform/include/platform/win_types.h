#pragma once
// The handful of Win32-style types and values the shared layer speaks in.
#include <cstdint>

class HandleObj;

using BOOL = int;
using HANDLE = HandleObj*;
using HMODULE = void*;
using LPTHREAD_START_ROUTINE = unsigned long (*)(void* argument);

// The invalid file handle: all bits set.
inline HANDLE InvalidHandleValue() { return reinterpret_cast<HANDLE>(~std::uintptr_t{0}); }
#define INVALID_HANDLE_VALUE (InvalidHandleValue())

// Results of WaitForSingleObject.
constexpr long WAIT_OBJECT_0 = 0;
constexpr long WAIT_TIMEOUT = 258;
constexpr long WAIT_FAILED = -1;

// The infinite time-out: all bits set (callers pass -1).
constexpr unsigned long long INFINITE = ~0ull;
