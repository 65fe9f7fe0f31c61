#include "transaction_id.h"

#include <atomic>

namespace qln {
namespace {
// Used under the library's operation lock; atomic only so stray readers see whole values.
std::atomic<uint32_t> s_nTransactionID{0};
}  // namespace

uint32_t NextTransactionId() { return s_nTransactionID.fetch_add(1) + 1; }
uint32_t CurrentTransactionId() { return s_nTransactionID.load(); }
void ResetTransactionId() { s_nTransactionID.store(0); }

}  // namespace qln
