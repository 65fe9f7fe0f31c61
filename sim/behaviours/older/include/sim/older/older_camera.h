#pragma once
// The simulated camera as the older model families' cameras describe themselves: the properties
// their frame and commands use, a log of the values written, and the single card's format.
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "sim/camera.h"

namespace sim::older {

// Adds (or replaces) the properties the older families' commands read and write.
void AddOlderProperties(Camera& camera);

// Every value written to the camera's properties from its installation on, in order; the
// behaviours the properties had keep running after the record.
class WriteLog {
 public:
  struct Write {
    uint16_t code;
    PropValue value;
    bool operator==(const Write&) const = default;
  };

  // Wraps the set behaviour of every property the camera has now.
  static std::shared_ptr<WriteLog> Install(Camera& camera);

  std::vector<Write> Writes() const;
  std::vector<uint16_t> Codes() const;  // the written properties, in order
  std::vector<PropValue> ValuesOf(uint16_t code) const;
  void Clear();

 private:
  void Add(uint16_t code, const PropValue& value);
  mutable std::mutex mutex_;
  std::vector<Write> writes_;
};

// The format request of the single-card camera: a write of 2 to 0xD17F formats the card and leaves
// 0xD211 at `status_after`.
struct FormatBehaviour {
  int64_t status_after = 1;
  static void Install(Camera& camera, FormatBehaviour behaviour);
};

}  // namespace sim::older
