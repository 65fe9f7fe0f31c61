#include "error_codes.h"

#include <gtest/gtest.h>

namespace {

struct Row {
  uint32_t stored;
  bool session;
  uint32_t lastPtp;
  uint32_t expected;
};

constexpr Row kRows[] = {
    {0, false, 0, 0},
    {1, false, 0, 3},
    {0x40001, false, 0, 1},
    {2, false, 0, 1},
    {3, false, 0, 1},
    {17, false, 0, 3},
    {18, false, 0, 3},
    {19, false, 0, 3},   // network QLN_Open that ended with 3
    {33, false, 0, 3},
    {34, false, 0, 4},   // network QLN_Open that ended with a time-out
    {0x30031, true, 0x2019, 0x2019},
    {0x30031, true, 0x201B, 0x201B},
    {0x30031, true, 3, 3},
    {0x31, false, 0x2019, 3},
    {0x30081, true, 0x2001, 3},
    {0x30082, true, 0x2001, 3},
    {129, false, 0, 5},
    {130, false, 0, 5},  // a second QLN_Init
    {255, false, 0, 255},
    {65535, false, 0, 255},
    {0xFFFFFFFF, false, 0, 255},
    {0x300FF, true, 0x2001, 255},
    {0x3FFFF, true, 0x2001, 255},
    {0x40082, false, 0, 5},  // the device layer's "not enumerated" is a wrong state
    {0x4FFFF, false, 0, 255},
    {0x2019, false, 0, 0x2019},
};

TEST(PublicErrorCode, FollowsTheMappingTable) {
  for (const Row& r : kRows)
    EXPECT_EQ(qln::PublicErrorCode(r.stored, r.session, r.lastPtp), r.expected)
        << std::hex << "stored 0x" << r.stored << (r.session ? " (session)" : " (library)");
}

}  // namespace
