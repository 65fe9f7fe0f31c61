#pragma once
// The camera's MF-assist mode saved around live view (0 saved: none) and the focus-mode retry.
struct _KORVANELR_INFO;

// Saves the camera's MF-assist mode unless one is saved already; the front's result.
long GetMFAssistMode(_KORVANELR_INFO* record);
// Writes the saved mode back and forgets it; 0 when none was saved, else the front's result.
long SetMFAssistMode(_KORVANELR_INFO* record);
void ResetMFAssistMode(_KORVANELR_INFO* record);
long SetMFAssistModeValue(_KORVANELR_INFO* record, long mode);

// Sets the focus mode, retrying a busy camera until limitMs and a force-mode refusal once; 0 or
// the front's result with *error the last error number.
long RetrySetFocusMode(_KORVANELR_INFO* record, long mode, long limitMs, long* error);
// The camera's focus mode; whether the read succeeded.
bool GetFocusMode(_KORVANELR_INFO* record, long* mode);
