#pragma once
// The most heap bytes held at once through operator new since the last Reset(), for tests that bound
// what a reader holds for a hostile input. Only in the binary that links heap_peak.cpp.
#include <cstddef>

namespace heap_peak {

// Starts a new measurement at what is held now.
void Reset();
// The most bytes held above that starting point since.
std::size_t PeakSinceReset();

}  // namespace heap_peak
