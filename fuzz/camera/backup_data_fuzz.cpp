/*
 * Hands the whole input to CheckBackupData as one block, null when empty, and traps on results
 * other than 0 or -1.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "camera/backup_data_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> block(data, data + size);
  const long r = camera::CheckBackupData(block.empty() ? nullptr : block.data(), static_cast<long>(block.size()));
  if (r != 0 && r != -1) __builtin_trap();
  return 0;
}
