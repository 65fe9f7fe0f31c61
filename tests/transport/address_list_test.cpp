#include "address_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "discovery.h"

namespace {

using qln::ptpip::IsValidIPaddr;
using qln::ptpip::ListTargets;
using Targets = std::vector<std::string>;

TEST(AddressList, DottedQuadsNeedFourOctetsUpTo255) {
  const std::pair<const char*, bool> rows[] = {
      {"192.168.0.10", true}, {"0.0.0.0", true},        {"255.255.255.255", true}, {"256.1.1.1", false},
      {"10.0.0.300", false},  {"10.0.0", false},        {"10.0.0.1.2", false},     {"10.0..1", false},
      {"10.0.0.1.", false},   {"a.b.c.d", false},       {"", false},               {"1234.0.0.1", false},
  };
  for (auto [text, valid] : rows) EXPECT_EQ(IsValidIPaddr(text), valid) << text;
}

TEST(AddressList, ExpandsRangesAndSubnets) {
  EXPECT_EQ(*ListTargets("192.168.0.10-192.168.0.12"), (Targets{"192.168.0.10", "192.168.0.11", "192.168.0.12"}));
  EXPECT_EQ(*ListTargets("10.0.0.5, 10.0.0.6"), (Targets{"10.0.0.5", "10.0.0.6"}));
  const Targets subnet = *ListTargets("192.168.0");
  ASSERT_EQ(subnet.size(), 254u);
  EXPECT_EQ(subnet.front(), "192.168.0.1");
  EXPECT_EQ(subnet.back(), "192.168.0.254");
  // A start beyond the end gives nothing; the end address's first octets are not examined.
  EXPECT_EQ(*ListTargets("10.0.0.9-10.0.0.5, 10.0.0.1, 10.0.0.2"), (Targets{"10.0.0.1", "10.0.0.2"}));
  EXPECT_FALSE(ListTargets("10.0.0.9-10.0.0.5, 10.0.0.1").has_value());  // one target left from a list
  EXPECT_EQ(*ListTargets("10.0.0.1-99.9.9.2"), (Targets{"10.0.0.1", "10.0.0.2"}));
}

TEST(AddressList, OnlyTheFirstTenEntriesAreUsed) {
  std::string list;
  for (int i = 1; i <= 11; ++i) list += (i > 1 ? "," : "") + std::string("10.0.0.") + std::to_string(i);
  const Targets t = *ListTargets(list);
  ASSERT_EQ(t.size(), 10u);
  EXPECT_EQ(t.back(), "10.0.0.10");
}

TEST(AddressList, RejectsMalformedListsAndBadOctets) {
  for (const char* bad : {"", "   ", "10.0.0.5,", "10.0.0.0/24", "10.0.0.300,10.0.0.301", "300.1.1", "10.0.0.1-10.0.0.300",
                          "no-such-host.invalid"})
    EXPECT_FALSE(ListTargets(bad).has_value()) << bad;
  // A bad entry among good ones is dropped instead of becoming the all-ones address.
  EXPECT_EQ(*ListTargets("10.0.0.5,,10.0.0.999,10.0.0.6"), (Targets{"10.0.0.5", "10.0.0.6"}));
}

TEST(AddressList, RangesAreCappedAtOneSubnet) {
  const Targets t = *ListTargets("10.0.0.0-10.0.0.255");
  EXPECT_EQ(t.size(), qln::ptpip::kMaxRangeAddresses);
  EXPECT_EQ(t.front(), "10.0.0.0");
}

TEST(AddressList, ASingleHostNameIsResolved) {
  EXPECT_EQ(*ListTargets("localhost"), (Targets{"127.0.0.1"}));
}

TEST(DiscoveryRequest, ComposesTheFourLines) {
  EXPECT_EQ(qln::ptpip::DiscoveryRequest("* ", "192.168.1.20"),
            "DISCOVERY * HTTP/1.1\r\nHOST: 192.168.1.20\r\nMX: 5\r\nSERVICE: DOLV/1.0\r\n");
  EXPECT_EQ(qln::ptpip::DiscoveryRequest("CAM01 ", "10.0.0.2").substr(0, 25), "DISCOVERY CAM01 HTTP/1.1\r");
}

}  // namespace
