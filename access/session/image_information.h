#pragma once
#include "session/session_record.h"

// Reads the camera's two copyright texts and its comment into the session record: -1 when the
// copyright read fails, else the comment read's result.
long GetImageInfomation(_KORVANELR_INFO* record);
