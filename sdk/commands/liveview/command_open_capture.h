#pragma once
// Base of the live-view commands: PTP open capture on the handle's session.
#include "core/command.h"

class CPTPCommand;

class CCommandOpenCapture : public CCommand {
 public:
  CCommandOpenCapture(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  // The format is not sent: open capture always runs with storage 0 and format 0.
  NsSDK::SDKErr InitiateOpenCapture(CPTPCommand& ptp, unsigned format);
  NsSDK::SDKErr TerminateOpenCapture(CPTPCommand& ptp);
};
