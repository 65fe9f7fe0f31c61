/*
 * Checks, with a fixed local time, which host names go out unchanged, which lose a .local ending,
 * and which give way to PC followed by the year, month, day, hour and minute.
 */
#include "host_identity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// 15:30 on 31 January 2024, local time.
std::time_t Moment() {
  std::tm t{};
  // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
  t.tm_year = 124;
  t.tm_mon = 0;
  t.tm_mday = 31;
  t.tm_hour = 15;
  t.tm_min = 30;
  // A negative value lets mktime work out daylight saving itself, so the hour stays 15 in the
  // local zone.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(HostNameForRequest, KeepsPlainNamesAndReplacesOthersByTheTime) {
  struct Row {
    const char* system;
    const char* sent;
  } rows[] = {
      {"studio-mac.local", "studio-mac"},
      {"studio-mac", "studio-mac"},
      {"cam.lab.example", "cam.lab.example"},
      {"1234", "PC202401311530"},
      {"mac-", "PC202401311530"},
      {"mac.", "PC202401311530"},
      {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwxy"},    // 25 characters
      {"abcdefghijklmnopqrstuvwxyz", "PC202401311530"},              // 26 characters
      {"my_host", "PC202401311530"},
      {"", "PC202401311530"},
      {".local", "PC202401311530"},
  };
  for (const Row& r : rows) EXPECT_EQ(qln::ptpip::HostNameForRequest(r.system, Moment()), r.sent) << r.system;
}

}  // namespace
