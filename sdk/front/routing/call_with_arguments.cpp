/*
 * Calls a function known only by its address, choosing at run time among eleven call shapes fixed
 * at compile time. The switch turns count into a template argument, InvokeN expands it into the
 * indexes 0 to N-1, and Invoke uses those for both the function type and the argument reads. The
 * caller must supply at least count values, and the target must really take that many.
 */
#include "routing/call_with_arguments.h"

#include <utility>

namespace front {
namespace {

using A = int64_t;

// The comma expression yields int64_t for each index, so two indexes give long (*)(char**,
// int64_t, int64_t). With none, args is never read and may be null.
template <std::size_t... I>
long Invoke(void* function, char** handle, const int64_t* args, std::index_sequence<I...>) {
  using Fn = long (*)(char**, decltype(I, A{})...);
  return reinterpret_cast<Fn>(function)(handle, args[I]...);
}

template <std::size_t N>
long InvokeN(void* function, char** handle, const int64_t* args) {
  return Invoke(function, handle, args, std::make_index_sequence<N>{});
}

}  // namespace

std::optional<long> CallWithArguments(void* function, char** handle, const int64_t* args, long count) {
  switch (count) {
    case 0: return InvokeN<0>(function, handle, args);
    case 1: return InvokeN<1>(function, handle, args);
    case 2: return InvokeN<2>(function, handle, args);
    case 3: return InvokeN<3>(function, handle, args);
    case 4: return InvokeN<4>(function, handle, args);
    case 5: return InvokeN<5>(function, handle, args);
    case 6: return InvokeN<6>(function, handle, args);
    case 7: return InvokeN<7>(function, handle, args);
    case 8: return InvokeN<8>(function, handle, args);
    case 9: return InvokeN<9>(function, handle, args);
    case 10: return InvokeN<10>(function, handle, args);
    // Negative counts end here too, and the function is not called.
    default: return std::nullopt;
  }
}

}  // namespace front
