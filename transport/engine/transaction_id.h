#pragma once
// The library's transaction counter, shared by all sessions of one library.
#include <cstdint>

namespace qln {

// The id for the next command: incremented before use, wrapping at 32 bits.
uint32_t NextTransactionId();
// The id of the transaction in progress (its data phase carries it).
uint32_t CurrentTransactionId();
void ResetTransactionId();

}  // namespace qln
