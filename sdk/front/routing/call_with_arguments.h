#pragma once
// Calls a module's SDK_ function with the camera handle and 0 to 10 further arguments, each
// travelling as a 64-bit integer (a long and a pointer are passed alike on LP64).
#include <cstdint>
#include <optional>

namespace front {

constexpr int kMaxRoutedArguments = 10;

// nullopt when there are more than kMaxRoutedArguments arguments.
std::optional<long> CallWithArguments(void* function, char** handle, const int64_t* args, long count);

}  // namespace front
