#pragma once
// The connection thread and the open, close and media-record steps other parts reuse.
#include "session/session_record.h"

// Error numbers the steps act on.
constexpr long kErrorCameraBusyShort = 0x1005;
constexpr long kErrorCameraBusy = 0x1006;
constexpr long kErrorNotTetherMode = 0x1015;
constexpr long kErrorCommunicationLost = 0x2001;
constexpr long kErrorCommunicationLost2 = 0x2002;

// The connection thread's routine; its argument is the session record.
unsigned long ThreadSession(void* record);

long cameraOpen(_KORVANELR_INFO* record, long count, long flags, char* address, long* error);
void cameraClose(_KORVANELR_INFO* record);
void disconnectCamera(_KORVANELR_INFO* record);
long clearSetting(_KORVANELR_INFO* record);
// false: the camera is to be closed.
bool SetMediaRecord(_KORVANELR_INFO* record, bool cardJPEG, bool cardRAW);
bool IsDisconnectWithErrorCode(_KORVANELR_INFO* record, long error, bool flag);

// Whether an open mode lets the bundle drive the camera: odd modes, and 6 when started standalone.
bool IsAcceptedOpenMode(long mode);
// The media-record mode for the two card settings.
long MediaRecordMode(bool cardJPEG, bool cardRAW);

// The host callback with the open camera's handle, when one is set.
void SendEvent(_KORVANELR_INFO* record, long code);
// The second value of ZSDK_GetErrorNumber for a handle; 0 when it cannot be read.
long LastErrorNumber(_KORVANELR_INFO* record, ZSDK_CameraHandle handle);
