#pragma once
// Fault switches of the simulated camera. Initialisation faults act on the PTP/IP handshake;
// operation faults act on matching transactions, in the core (busy, hostile datasets, extra
// parameters) or in the front end that frames the answer (silence, late answer, oversize, close request, drop).
#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

struct InitFaults {
  uint32_t busy_answers = 0;  // busy answers before the ack, counted down over all connections
  bool busy_forever = false;
  uint32_t fail_code = 0;     // non-zero: a 12-byte fail answer with this code
  bool wrong_responder_id = false;
  bool silence = false;       // read the request, never answer
};

enum class OperationFaultKind : uint8_t {
  Busy,            // answer DeviceBusy without running the operation
  Silence,         // read the command (and data), never answer
  Oversize,        // value: bytes appended to the data container beyond the dataset
  ExtraParams,     // value: response parameters added beyond the operation's own
  CloseRequest,    // the close request in place of the response, then close the connection
  DropInData,      // value: bytes of the data phase sent before the connection is dropped
  HostileCounts,   // array counts larger than the data
  HostileStrings,  // a string length byte running past the end of the dataset
  LateAnswer,      // value: milliseconds the whole answer is held back (PTP/IP front end)
  StallInData,     // value: bytes of the data phase sent before a pause of one second (PTP/IP front end)
  StaleAnswers,    // value: response containers of another transaction sent before the answer (PTP/IP)
};

struct OperationFault {
  OperationFaultKind kind = OperationFaultKind::Busy;
  uint16_t operation = 0;  // 0: every operation
  uint32_t value = 0;
  uint32_t times = 0;      // 0: until cleared
  // Non-zero: only requests whose first parameter is this, so a read of one property (its
  // description or value, by code) meets the fault while the reads of the others pass.
  uint32_t parameter = 0;
};

// What a front end must do with the answer it frames.
struct FrameFault {
  bool silence = false;
  bool close_request = false;
  uint32_t oversize_bytes = 0;
  std::optional<uint64_t> drop_after_bytes;
  uint32_t delay_ms = 0;  // hold the answer back this long, then send it whole
  std::optional<uint64_t> stall_after_bytes;  // pause the data phase here for stall_ms
  uint32_t stall_ms = 0;
  uint32_t stale_answers = 0;  // containers carrying another transaction id, ahead of the answer
};

struct FaultKindName {
  OperationFaultKind kind;
  std::string_view name;
};
// Names used by camsim flags and logs, one row a kind.
inline constexpr FaultKindName kFaultKindNames[] = {
    {OperationFaultKind::Busy, "busy"},
    {OperationFaultKind::Silence, "silence"},
    {OperationFaultKind::Oversize, "oversize"},
    {OperationFaultKind::ExtraParams, "extra-params"},
    {OperationFaultKind::CloseRequest, "close-request"},
    {OperationFaultKind::DropInData, "drop"},
    {OperationFaultKind::HostileCounts, "hostile-counts"},
    {OperationFaultKind::HostileStrings, "hostile-strings"},
    {OperationFaultKind::LateAnswer, "late"},
    {OperationFaultKind::StallInData, "stall"},
    {OperationFaultKind::StaleAnswers, "stale"},
};

}  // namespace sim
