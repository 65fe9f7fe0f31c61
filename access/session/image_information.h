#pragma once
#include "session/session_record.h"

// Reads the camera's two copyright texts and its comment into the session record: -1 when the
// copyright read fails, else the comment read's result.
long GetImageInfomation(_KORVANELR_INFO* record);
// Writes the two copyright texts and the comment to the camera: the result of the comment's write
// after the copyright's (-1 when no camera is open).
long SetImageInfomation(_KORVANELR_INFO* record, char* text1, char* text2, char* text3);
