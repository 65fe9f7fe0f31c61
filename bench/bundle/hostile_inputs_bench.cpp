// Hostile files of realistic size through the bundle's readers: a 10 MiB nest of HEIF boxes, a
// 10 MiB flood of HEIF item extents and a 3 MiB nest of property-list dictionaries. Each runs in a
// process of its own with the peak resident size started afresh once its input is built; prints the
// reader's answer, its time and how far the peak grew, against the input's size.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "hostile_inputs.h"
#include "image/heif_box_info.h"
#include "port/plist.h"

namespace {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKiB(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long value = -1;
  const std::string prefix = std::string(field) + ":";
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, prefix.c_str(), prefix.size()) == 0) value = std::atol(line + prefix.size());
  std::fclose(f);
  return value;
}

// Starts the peak resident size afresh at what is resident now.
void ResetPeak() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

struct Case {
  const char* name;
  std::function<std::string()> make;                   // the input, built before the count starts
  std::function<int(const std::string&)> read;  // the reader's answer
};

void RunAlone(const Case& c) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string input = c.make();
    ResetPeak();
    const long before = StatusKiB("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    const int answer = c.read(input);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double grown = static_cast<double>(StatusKiB("VmHWM") - before) / 1024.0;
    const double size = static_cast<double>(input.size()) / (1024.0 * 1024.0);
    std::printf("%-34s input %6.2f MiB  answer %3d  %8.2f ms  peak grew %6.2f MiB (%.2f of the input)\n", c.name, size,
                answer, ms, grown, grown / size);
    std::fflush(stdout);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) std::printf("%-34s stopped by signal %d\n", c.name, WTERMSIG(status));
}

std::string AsText(const hostile::Bytes& b) { return std::string(b.begin(), b.end()); }

// The reader only reads the bytes it is handed.
int Analyze(const std::string& input) {
  Pellidor::Heif::CHeifBoxInfo box;
  return box.Analyze(const_cast<char*>(input.data()), input.size());
}

}  // namespace

int main() {
  const Case cases[] = {
      {"HEIF meta boxes nested 10 MiB", [] { return AsText(hostile::NestedHeif("meta", 10u << 20)); }, Analyze},
      {"HEIF iinf boxes nested 10 MiB", [] { return AsText(hostile::NestedHeif("iinf", 10u << 20)); }, Analyze},
      {"HEIF 10 MiB of zero-byte extents",
       [] { return AsText(hostile::ExtentFlood(10u << 20, hostile::Bytes{0xFF, 0xD8, 0xFF, 0xD9})); }, Analyze},
      {"plist dictionaries nested 3 MiB", [] { return hostile::NestedXmlPlist(3u << 20); },
       [](const std::string& input) { return port::plist::ParseDictionary(input.data(), input.size()) ? 0 : -1; }},
      {"plist binary arrays nested 0.9 MiB", [] { return AsText(hostile::NestedBinaryPlist(900u << 10)); },
       [](const std::string& input) { return port::plist::ParseDictionary(input.data(), input.size()) ? 0 : -1; }},
  };
  for (const Case& c : cases) RunAlone(c);
  return 0;
}
