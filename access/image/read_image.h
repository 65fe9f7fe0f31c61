#pragma once
// The exported image entry point (type klr::ReadImage).
#include "access/korvanelr.h"
#include "port/export.h"

// 0, -1 (no camera, or an image consumed by a dummy shot), -4 (no session), -6 (unreadable) or -14
// (deleted on the camera instead of transferred).
CAPDECK_EXPORT int ReadImage(_KORVANELR_INFO** handle, char* buffer, unsigned long* size, int* kind, unsigned long* origin,
                             char* counterName, char* cameraFileName, char* cameraFolderName, char* flag, char* captureTime);
