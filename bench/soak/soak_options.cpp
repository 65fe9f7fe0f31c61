/*
 * Turns the command line into Options, starting from the defaults in the struct and stopping at
 * the first bad flag with a reason in error. Each flag but help takes the next argument as its
 * value, and numbers go through Count, which holds them to a range. A flag given twice keeps its
 * last value.
 */
#include "soak_options.h"

#include <cerrno>
#include <cstdlib>

namespace soak {

const char* const kUsage =
    "usage: soak [--minutes N] [--link usb|network] [--mode inprocess|helper] [--outage S:L]\n"
    "            [--capture-every S] [--bounds-factor N] [--csv FILE] [--capdeck PATH]\n"
    "  Live view and a release every S seconds (10) against the simulated camera, which goes away every\n"
    "  S seconds for L seconds (600:10). Exits 0 when the run passed, 1 when it did not, 2 on bad flags.\n";

namespace {
// A decimal count in [low, high], or nullopt.
std::optional<long> Count(const std::string& text, long low, long high) {
  // strtol accepts a sign, so +5 would pass without this, and empty text would read as 0.
  if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
  // strtol sets errno on overflow but does not clear it on success, so an older error would refuse
  // a good number.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // end points at the first character not taken: 10s stops at the s and is refused.
  if (errno != 0 || *end != '\0' || v < low || v > high) return std::nullopt;
  return v;
}
}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  auto fail = [&](const std::string& why) -> std::optional<Options> {
    *error = why;
    return std::nullopt;
  };
  constexpr long kDay = 24 * 60;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
    const bool hasValue = i + 1 < args.size();
    if (a == "--help" || a == "-h") {
      // Parsing goes on after help, so a bad flag later in the line still fails.
      o.help = true;
      continue;
    }
    // Tested before the name is looked at, so an unknown flag in last place is reported as lacking
    // a value. An empty value counts as present here; the path flags refuse it themselves.
    if (!hasValue) return fail(a + " needs a value");
    // Steps onto the value, so that the loop's own increment passes it.
    ++i;
    if (a == "--minutes") {
      const auto n = Count(value, 1, kDay);
      if (!n) return fail("--minutes needs a count of minutes from 1 to a day");
      o.minutes = static_cast<int>(*n);
    } else if (a == "--link") {
      if (value == "usb") o.link = Link::Usb;
      else if (value == "network") o.link = Link::Network;
      else return fail("--link is usb or network");
    } else if (a == "--mode") {
      if (value == "inprocess") o.mode = Mode::InProcess;
      else if (value == "helper") o.mode = Mode::Helper;
      else return fail("--mode is inprocess or helper");
    } else if (a == "--outage") {
      const size_t colon = value.find(':');
      // The period starts at 2 because the loss lasts at least 1 s and must be shorter. 600:10
      // gives 600 and 10, while 10:10 and a plain 600 are refused.
      const auto every = colon == std::string::npos ? std::nullopt : Count(value.substr(0, colon), 2, kDay * 60);
      const auto away = colon == std::string::npos ? std::nullopt : Count(value.substr(colon + 1), 1, kDay * 60);
      if (!every || !away || *away >= *every) return fail("--outage needs S:L, seconds with 0 < L < S");
      o.outageEvery = std::chrono::seconds(*every);
      o.outageFor = std::chrono::seconds(*away);
    } else if (a == "--capture-every") {
      const auto n = Count(value, 1, 3600);
      if (!n) return fail("--capture-every needs seconds from 1 to 3600");
      o.captureEvery = std::chrono::seconds(*n);
    } else if (a == "--bounds-factor") {
      const auto n = Count(value, 1, 20);
      if (!n) return fail("--bounds-factor needs a whole factor from 1 to 20");
      o.boundsFactor = static_cast<int>(*n);
    } else if (a == "--csv") {
      if (value.empty()) return fail("--csv needs a path");
      o.csv = value;
    } else if (a == "--capdeck") {
      if (value.empty()) return fail("--capdeck needs a path");
      o.capdeck = value;
    } else {
      return fail("unknown option " + a);
    }
  }
  return o;
}

const char* LinkName(Link link) { return link == Link::Usb ? "usb" : "network"; }
const char* ModeName(Mode mode) { return mode == Mode::InProcess ? "inprocess" : "helper"; }

}  // namespace soak
