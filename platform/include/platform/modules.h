#pragma once
// The deliverable's module path and loadable bundles by folder path.
#include "platform/win_types.h"
#include "port/export.h"

CAPDECK_EXPORT void SetModulePath(const char* path);
CAPDECK_EXPORT const char* GetModulePath();
// Copies the module path (at most len bytes, terminated only when shorter than len); returns the
// smaller of its length and len. The module argument is not used.
CAPDECK_EXPORT unsigned long GetModuleFileName(HMODULE module, char* buffer, unsigned long len);

// A bundle object for the folder, or null when nothing is there; its code loads on the first
// GetProcAddress. Give it back with FreeLibrary.
CAPDECK_EXPORT HMODULE LoadLibrary(const char* bundleFolder);
CAPDECK_EXPORT void* GetProcAddress(HMODULE module, const char* name);
CAPDECK_EXPORT BOOL FreeLibrary(HMODULE module);
