#pragma once
// Thin file calls over POSIX descriptors, on FileHandle objects released with CloseHandle.
#include <string>

#include "platform/win_types.h"
#include "port/export.h"

// Opens path with the flags access | creation and permission bits mode; INVALID_HANDLE_VALUE on failure.
CAPDECK_EXPORT HANDLE CreateFile(const char* path, int access, unsigned mode, void* security, int creation,
                                 int attributes);
// One write; *written receives the write's result (bytes, or -1).
CAPDECK_EXPORT BOOL WriteFile(HANDLE file, const void* bytes, unsigned long count, long* written, void* overlapped);
// One read; *read receives the read's result (bytes, 0 at the end, or -1).
CAPDECK_EXPORT BOOL ReadFile(HANDLE file, void* buffer, unsigned long count, long* read, void* overlapped);
// The full 64-bit size; *high is set to 0. All bits set when the size cannot be read.
CAPDECK_EXPORT unsigned long GetFileSize(HANDLE file, unsigned long* high);
CAPDECK_EXPORT BOOL FlushFileBuffers(HANDLE file);
CAPDECK_EXPORT BOOL DeleteFile(const char* path);
CAPDECK_EXPORT void RtlCopyMemory(void* destination, const void* source, unsigned long count);
// $TMPDIR, or "/tmp"; always terminated within len; returns the length of the text copied.
CAPDECK_EXPORT unsigned long GetTempPath(unsigned long len, char* buffer);

// 0 when a test file can be written in the folder, -1 otherwise; the test file never stays.
int CheckDestination(std::string folder);
