#pragma once
// The soak driver's command line.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace soak {

enum class Link { Usb, Network };
enum class Mode { InProcess, Helper };

struct Options {
  int minutes = 120;
  Link link = Link::Usb;
  Mode mode = Mode::InProcess;
  std::chrono::seconds outageEvery{600}, outageFor{10};
  std::chrono::seconds captureEvery{10};
  std::string csv;       // the per-minute rows; empty: none written
  std::string capdeck;   // the executable a helper-mode run starts
  // The time bounds (returns, the end) are the soak's times this: the test suite's short form runs
  // on loaded, sanitised builds, where they guard against a hang rather than measure. Above 1, one
  // descriptor and one thread over their level are let pass too.
  int boundsFactor = 1;
  bool help = false;
};

extern const char* const kUsage;
// nullopt with error set on a bad flag.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
const char* LinkName(Link link);
const char* ModeName(Mode mode);

}  // namespace soak
