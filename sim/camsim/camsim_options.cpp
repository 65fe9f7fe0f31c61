/*
 * Turns camsim's command-line words into a CamsimOptions, or into one error text. A single pass
 * walks the words, and each flag that needs a value pulls the following word itself. Numbers go
 * through one strict reader with a caller-chosen upper limit, and colon-separated values are split
 * before their parts are read. The first bad flag ends the parse, and nothing gathered until then
 * is returned. A repeated flag overwrites its earlier value, except --fault, which adds to a list.
 */
#include "camsim_options.h"

#include <cerrno>
#include <cstdlib>

namespace sim {

const char* const kCamsimUsage =
    "usage: camsim [--address A] [--ptpip-port P] [--discovery-port P] [--notify-port P]\n"
    "              [--model M] [--name N] [--big-object-mb MB] [--usb-socket PATH]\n"
    "              [--init-busy N] [--init-busy-forever] [--init-fail CODE] [--wrong-responder-id]\n"
    "              [--init-silence] [--fault KIND:OPERATION[:VALUE[:TIMES]]]...\n"
    "              [--outage S:L] [--served-list FILE] [--journal FILE]\n"
    "  fault kinds: busy silence oversize extra-params close-request drop hostile-counts hostile-strings late stall stale\n"
    "  OPERATION 0 means every operation; TIMES 0 or absent means until the camera stops.\n"
    "  busy:OPERATION:CODE:TIMES answers only requests whose first parameter is CODE (0 or absent: every one),\n"
    "  e.g. busy:0x1014:0x500D:1 answers one read of the shutter speed's description busy.\n"
    "  --outage S:L takes the camera away every S seconds for L seconds on every link (USB unplugged and\n"
    "  plugged back at a new address; PTP/IP sockets closed and discovery unanswered).\n"
    "  --name N: the camera's name on every link (default: the model's name, as a body reports it).\n"
    "  --served-list FILE: each image served whole, a line \"handle size sha256 name\", written as it is served.\n"
    "  --journal FILE: each property write the camera accepted and each capture it ran, a line each\n"
    "  (\"write 0xD01B 2\", \"capture 0x0001\"), written as it happens.\n";

namespace {
// Reads the whole text as one unsigned number no larger than max, or gives nullopt. Base 0 lets
// the prefix choose the base: "0x10" is 16, "10" is 10 and "010" is octal 8. Callers rely on max
// to make their narrowing casts lossless.
std::optional<uint64_t> Number(const std::string& s, uint64_t max) {
  if (s.empty()) return std::nullopt;
  // strtoull sets errno on overflow but never clears it, so a value left by an earlier call would
  // make a good number look bad.
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(s.c_str(), &end, 0);
  // Text left after the digits, as in "12x", is refused. The minus check is needed because
  // strtoull accepts a sign and wraps the result into the unsigned range instead of failing.
  if (errno != 0 || *end != '\0' || v > max || s[0] == '-') return std::nullopt;
  return v;
}

// Keeps empty parts, so "a::b" gives "a", "" and "b", and empty text gives one empty part. The
// result therefore has at least one element.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    const size_t end = s.find(sep, at);
    // For the last part end is npos; end - at is then still larger than what remains, and substr
    // stops at the end of the text.
    parts.push_back(s.substr(at, end - at));
    if (end == std::string::npos) return parts;
    at = end + 1;
  }
}
}  // namespace

// "busy:0x1014:0x500D:1" gives operation 0x1014, parameter 0x500D and times 1. Fields not given
// keep the defaults of OperationFault.
std::optional<OperationFault> ParseFault(const std::string& text) {
  const auto parts = Split(text, ':');
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  OperationFault f;
  bool known = false;
  for (const auto& row : kFaultKindNames) {
    if (row.name == parts[0]) {
      f.kind = row.kind;
      known = true;
    }
  }
  const auto code = Number(parts[1], 0xFFFF);
  if (!known || !code) return std::nullopt;
  f.operation = static_cast<uint16_t>(*code);
  // An empty VALUE is skipped, so TIMES can be given alone: "drop:0x1009::2" sets times to 2 and
  // leaves value as it was. An empty TIMES has no such exception and is refused.
  if (parts.size() > 2 && !parts[2].empty()) {
    const auto v = Number(parts[2], 0xFFFFFFFF);
    if (!v) return std::nullopt;
    // A busy answer has no value of its own: there VALUE names the one property (the request's
    // first parameter) whose reads are answered busy.
    (f.kind == OperationFaultKind::Busy ? f.parameter : f.value) = static_cast<uint32_t>(*v);
  }
  if (parts.size() > 3) {
    const auto t = Number(parts[3], 0xFFFFFFFF);
    if (!t) return std::nullopt;
    f.times = static_cast<uint32_t>(*t);
  }
  return f;
}

std::optional<OutageTimes> ParseOutage(const std::string& text) {
  const auto parts = Split(text, ':');
  if (parts.size() != 2) return std::nullopt;
  constexpr uint64_t kDay = 24 * 3600;
  const auto every = Number(parts[0], kDay);
  const auto away = Number(parts[1], kDay);
  // "60:5" passes; "60:0" and "5:5" do not. Since L must be at least 1 and below S, the smallest
  // schedule is "2:1", and S of 0 needs no check of its own.
  if (!every || !away || *away == 0 || *away >= *every) return std::nullopt;
  return OutageTimes{std::chrono::seconds(*every), std::chrono::seconds(*away)};
}

// args holds the words after the program name. error must not be null: it is written without a
// check on failure, and left untouched on success.
std::optional<CamsimOptions> ParseCamsimOptions(const std::vector<std::string>& args, std::string* error) {
  CamsimOptions o;
  auto fail = [&](const std::string& why) -> std::optional<CamsimOptions> {
    *error = why;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own increment then lands on the next flag. The word is
    // taken whatever it looks like: "--address --model" sets the address to "--model".
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    // Writes out only when the number is good, so an option that was never given stays unset,
    // distinct from a given 0.
    auto port = [&](std::optional<uint16_t>& out) -> bool {
      const auto v = value();
      const auto n = v ? Number(*v, 0xFFFF) : std::nullopt;
      if (n) out = static_cast<uint16_t>(*n);
      return n.has_value();
    };
    // Parsing goes on after this, so a bad flag later in the line still makes the whole parse
    // fail.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--address") {
      const auto v = value();
      if (!v) return fail("--address needs a value");
      o.address = *v;
    } else if (a == "--ptpip-port") {
      if (!port(o.ptpip_port)) return fail("--ptpip-port needs a port number");
    } else if (a == "--discovery-port") {
      if (!port(o.discovery_port)) return fail("--discovery-port needs a port number");
    } else if (a == "--notify-port") {
      if (!port(o.notify_port)) return fail("--notify-port needs a port number");
    } else if (a == "--usb-socket") {
      const auto v = value();
      if (!v || v->empty()) return fail("--usb-socket needs a path");
      o.usb_socket = *v;
    } else if (a == "--model" || a == "--name") {
      const auto v = value();
      if (!v || v->empty() || v->size() > 200) return fail(a + " needs a value");
      (a == "--model" ? o.model : o.name) = *v;
    } else if (a == "--big-object-mb") {
      const auto v = value();
      // At the limit, 4095 * 1024 * 1024 is 4293918720 bytes, which still fits in 32 bits.
      const auto n = v ? Number(*v, 4095) : std::nullopt;
      if (!n) return fail("--big-object-mb needs a size below 4096");
      o.big_object_mb = *n;
    } else if (a == "--init-busy") {
      const auto v = value();
      const auto n = v ? Number(*v, 0xFFFFFFFF) : std::nullopt;
      if (!n) return fail("--init-busy needs a count");
      o.init_faults.busy_answers = static_cast<uint32_t>(*n);
    } else if (a == "--init-busy-forever") {
      o.init_faults.busy_forever = true;
    } else if (a == "--init-fail") {
      const auto v = value();
      const auto n = v ? Number(*v, 0xFFFFFFFF) : std::nullopt;
      if (!n || *n == 0) return fail("--init-fail needs a non-zero code");
      o.init_faults.fail_code = static_cast<uint32_t>(*n);
    } else if (a == "--wrong-responder-id") {
      o.init_faults.wrong_responder_id = true;
    } else if (a == "--init-silence") {
      o.init_faults.silence = true;
    } else if (a == "--fault") {
      const auto v = value();
      const auto f = v ? ParseFault(*v) : std::nullopt;
      if (!f) return fail("--fault needs KIND:OPERATION[:VALUE[:TIMES]]");
      o.faults.push_back(*f);
    } else if (a == "--outage") {
      const auto v = value();
      const auto t = v ? ParseOutage(*v) : std::nullopt;
      if (!t) return fail("--outage needs S:L, seconds with 0 < L < S");
      o.outage = *t;
    } else if (a == "--served-list") {
      const auto v = value();
      if (!v || v->empty()) return fail("--served-list needs a path");
      o.served_list = *v;
    } else if (a == "--journal") {
      const auto v = value();
      if (!v || v->empty()) return fail("--journal needs a path");
      o.journal = *v;
    } else {
      return fail("unknown option " + a);
    }
  }
  return o;
}

}  // namespace sim
