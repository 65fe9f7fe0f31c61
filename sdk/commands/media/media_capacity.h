#pragma once
// Still-picture capacity of the card slots (property 0xD20D): four numbers per slot, slot 1 first —
// free frames, card size, remaining sectors, sector-size exponent.
#include <cstdint>
#include <string_view>

namespace commands {

inline constexpr uint16_t kMediaCapacityProperty = 0xD20D;
inline constexpr uint16_t kMovieCapacityProperty = 0xD2FB;
inline constexpr uint16_t kFormatRequestProperty = 0xD17F;
inline constexpr uint16_t kMediaStatusProperty = 0xD211;    // Kpcsh_MediaStatus: slot 1 low byte, slot 2 high
inline constexpr uint16_t kMediaStatusExProperty = 0xD23F;  // Kpcsh_MediaStatusEx: slot 3 low byte

struct SlotCapacity {
  long blankFrames = 0;
  long cardSize = 0;
  long remainSectors = 0;
  long sectorSize = 0;
};

// Reads the slot of `category` (1 to 3) from the capacity text. Stops at the first missing or empty
// field with SDK error 4, the fields before it already stored in out; 0 on success.
uint32_t ReadSlotCapacity(std::string_view text, long category, SlotCapacity& out);

// The eight values the change report gives for the capacity text: slots 1 and 2, each as free frames,
// remaining sectors, sector size, card size. SDK error 4 on a missing or empty field.
uint32_t CapacityReportValues(std::string_view text, long (&values)[8]);

// The format request value for a slot (2, 6, 8 for slots 1 to 3), 0 for any other category.
uint16_t FormatRequestFor(long category);

// The slot's byte of the media status properties.
uint32_t SlotMediaStatus(long category, uint32_t statusValue);

// The result of a format from the write's result and the slot status read again afterwards.
uint32_t FormatOutcome(uint32_t writeResult, uint32_t statusAfter);

}  // namespace commands
