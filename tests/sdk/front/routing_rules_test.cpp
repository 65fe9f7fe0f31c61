#include <gtest/gtest.h>

#include <cstdint>

#include "routing/call_with_arguments.h"
#include "routing/signature_kind.h"

namespace {

char** g_handle;
int64_t g_seen[10];
long g_count;

template <typename... A>
long Record(char** h, A... a) {
  g_handle = h;
  g_count = sizeof...(A);
  int64_t values[] = {0, static_cast<int64_t>(a)...};
  for (std::size_t i = 0; i < sizeof...(A); ++i) g_seen[i] = values[i + 1];
  return 40 + static_cast<long>(sizeof...(A));
}

template <std::size_t... I>
void* RecorderOf(std::index_sequence<I...>) {
  return reinterpret_cast<void*>(&Record<decltype(I, int64_t{})...>);
}

TEST(CallWithArguments, PassesHandleAndEveryArgumentInOrderUpToTen) {
  int64_t args[11];
  for (int i = 0; i < 11; ++i) args[i] = 1000 + i;
  char* camera = nullptr;
  void* recorders[] = {
      RecorderOf(std::make_index_sequence<0>{}), RecorderOf(std::make_index_sequence<1>{}),
      RecorderOf(std::make_index_sequence<2>{}), RecorderOf(std::make_index_sequence<3>{}),
      RecorderOf(std::make_index_sequence<4>{}), RecorderOf(std::make_index_sequence<5>{}),
      RecorderOf(std::make_index_sequence<6>{}), RecorderOf(std::make_index_sequence<7>{}),
      RecorderOf(std::make_index_sequence<8>{}), RecorderOf(std::make_index_sequence<9>{}),
      RecorderOf(std::make_index_sequence<10>{})};
  for (long n = 0; n <= 10; ++n) {
    auto result = front::CallWithArguments(recorders[n], &camera, args, n);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, 40 + n);
    EXPECT_EQ(g_handle, &camera);
    EXPECT_EQ(g_count, n);
    for (long i = 0; i < n; ++i) EXPECT_EQ(g_seen[i], 1000 + i);
  }
  EXPECT_FALSE(front::CallWithArguments(recorders[0], &camera, args, 11));
  EXPECT_FALSE(front::CallWithArguments(recorders[0], &camera, args, -1));
}

TEST(SignatureKind, EachEntryPointServesItsKinds) {
  struct Case {
    const char* signature;
    bool cap, set, get;
  } cases[] = {
      {"Cpp", true, false, false}, {"cpp", true, false, false}, {"Sl", false, true, false},
      {"A", false, true, false},   {"a", false, true, false},   {"Gp", false, false, true},
      {"", false, false, false},   {"Xl", false, false, false}, {nullptr, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(front::SignatureFitsRoute(c.signature, front::kRouteCapability), c.cap);
    EXPECT_EQ(front::SignatureFitsRoute(c.signature, front::kRouteSet), c.set);
    EXPECT_EQ(front::SignatureFitsRoute(c.signature, front::kRouteGet), c.get);
  }
}

}  // namespace
