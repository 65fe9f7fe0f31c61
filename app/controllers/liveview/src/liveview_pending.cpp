// What the live-view focus tools, the AF-area controller and the focus settings answer for the
// live view. Until they land these answer "not available": no 1.3x-grid zoom, no 2.5x-grid range,
// single-point positions left as they are, frame sizes unknown.
#include "controllers/liveview/kvt_ctrl_liveview.h"

bool KVTCtrlLiveview::IsLiveviewZoomingForFocusPoint13X() { return false; }

bool KVTCtrlLiveview::GetMovableLiveviewDisplayPointForFocusPoint25X(int*, int*) { return false; }

bool KVTCtrlLiveview::GetLiveviewDisplayRangeForFocusPoint25X(double*, double*, double*, double*) { return false; }

void KVTCtrlLiveview::ValidateSingleaAreaSize(long&, long&) {}

void KVTCtrlLiveview::ValidateZoneAreaSize(long&, long&, long) {}

long KVTCtrlLiveview::FirstFocusAreaSize(long) { return 1; }

long KVTCtrlLiveview::FocusAreaSizeCount(long) { return 0; }
