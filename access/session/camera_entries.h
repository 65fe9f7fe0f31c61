#pragma once
// The exported condition, shooting and live-view entry points.
#include "access/korvanelr.h"
#include "port/export.h"

CAPDECK_EXPORT int GetCameraCondition(_KORVANELR_INFO** handle, _CAMERA_CONDITION* out, bool abortable);
CAPDECK_EXPORT int Shoot(_KORVANELR_INFO** handle);
CAPDECK_EXPORT int GetLiveviewData(_KORVANELR_INFO** handle);
