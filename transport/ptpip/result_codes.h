#pragma once
// Internal results of the network connection and its transactions (a PTP response code other
// than 0x2001 is a result too).

namespace qln::ptpip {

enum Result : int {
  kOk = 0,
  kNoMemory = 1,
  kNetwork = 3,          // unreachable, refused, or the camera refused the initialisation
  kTimeout = 4,
  kUnexpectedContainer = 5,
  kShortSend = 17,
  kClosedByCamera = 18,  // the camera sent the close request; the socket is closed
  kSocketError = 33,
  kNoSocket = 129,
  kOther = 255,          // stream ended, malformed container, wrong acknowledgement, ...
};

}  // namespace qln::ptpip
