/*
 * Forwards the start and stop of open capture to the PTP layer with the command's own session and
 * timeout.
 */
#include "liveview/command_open_capture.h"

#include "core/ptp_command.h"

NsSDK::SDKErr CCommandOpenCapture::InitiateOpenCapture(CPTPCommand& ptp, unsigned /*format*/) {
  return ptp.InitiateOpenCapture(GetSessionHandle(), 0, 0, GetCmdTimeout());
}

NsSDK::SDKErr CCommandOpenCapture::TerminateOpenCapture(CPTPCommand& ptp) {
  return ptp.TerminateOpenCapture(GetSessionHandle(), GetCmdTimeout());
}
