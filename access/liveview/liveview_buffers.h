#pragma once
// The session's two live-view buffers: the writer fills the buffer the host reads next when it is
// empty, else the other one; the reader takes the buffer at the index and flips it. Both sides run
// under the loader's SDK lock.
struct _KORVANELR_INFO;

// The buffer a new frame goes to.
int LiveViewTarget(const _KORVANELR_INFO* record);
// Records a frame of size bytes already written into buffer target; a size above a buffer's
// capacity (or not above 0) is not stored. Returns whether it was stored.
bool StoreLiveViewFrame(_KORVANELR_INFO* record, int target, long size);
// Copies the newest frame: 0, -1 no frame, -2 when *size is below the frame's length (*size is
// set to it and the frame stays).
int TakeLiveViewFrame(_KORVANELR_INFO* record, unsigned char* dst, long* size);
