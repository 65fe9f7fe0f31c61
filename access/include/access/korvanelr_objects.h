#pragma once
// The interface objects CreateIF hands out, shared by the bundle and its host so the slot order
// is the same on both sides by construction. No interface has a virtual destructor before its
// operations: release() frees the object. The camera-services (type 2) and SDK-forwarding
// (type 3) interfaces join this header in their slot orders.
#include "access/korvanelr_property.h"

class IKorvaneLR_OBJ {
 public:
  virtual long addref() = 0;
  // Decrements the count and returns the new value; frees the object when it was 1 or less.
  virtual long release() = 0;

 protected:
  ~IKorvaneLR_OBJ() = default;
};

// CreateIF type 1: the settings record and files.
class IKorvaneLR_Property : public IKorvaneLR_OBJ {
 public:
  virtual long WriteProperty(_KORVANELR_PROPERTY* record) = 0;
  virtual long ReadProperty(_KORVANELR_PROPERTY* record) = 0;
  virtual long SetStartingMode(int mode) = 0;

 protected:
  ~IKorvaneLR_Property() = default;
};
