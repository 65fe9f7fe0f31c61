#pragma once
// What the live-view focus tools read of the controllers that sit above the live-view library (the
// focus settings and the camera-operation controller). Each of those
// implements its interface and registers itself; without one the tools take the defaults their
// operations name.
#include "camera/camera_records.h"

// The focus settings' AF frame-size lists.
class KVTFocusAreaSizeSource {
 public:
  virtual long GetFocusAreaSizeNum(long afMode) = 0;
  // The entry at the 1-based position; 1 outside the list.
  virtual long GetFocusAreaSize(long afMode, long position) = 0;

 protected:
  ~KVTFocusAreaSizeSource() = default;
};

// The camera-operation controller's white-balance mode and picked custom areas.
class KVTCustomWBAreaSource {
 public:
  virtual long GetWBMode() = 0;
  // 0 and the area, or an error.
  virtual long GetCustomWBMode(long wbMode, SDK_CustomWBArea* area) = 0;

 protected:
  ~KVTCustomWBAreaSource() = default;
};
