#pragma once
// Base of the image-read command; the notifications around a transfer do nothing here.
#include "core/command.h"

class CCommandReadImage : public CCommand {
 public:
  CCommandReadImage(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  virtual void NotifyStartGetObject() {}
  virtual void NotifyStopGetObject() {}
};
