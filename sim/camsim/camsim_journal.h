#pragma once
// camsim's journal file: one line for each thing the host had the camera do (an accepted property
// write, a capture), so a test outside the process can read what the camera holds.
#include <string>

#include "sim/camera.h"

namespace sim {

// "write 0xD01B 2", "write 0x5003 \"3:2\"", "write 0xD2A0 bytes 01 ff", "capture 0x0001",
// "capture 0x0000 0x00010002" (an extended release: its 32-bit code). No newline.
std::string JournalLine(const JournalEntry& entry);

}  // namespace sim
