#pragma once
// The bundle's camera-condition record: the host's copy pushed back in, and the exported refresh.
#include "access/camera_condition.h"

struct _KORVANELR_INFO;

// Replaces the session's condition with the host's copy, keeping the bundle's camera name.
void CopyCameraCondition(_KORVANELR_INFO* record, _CAMERA_CONDITION condition);
