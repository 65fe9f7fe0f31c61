#pragma once
// Capdeck started as the tether host starts it: a child process whose standard input and output
// are pipes to us, with its own environment; reaped (killed first if need be) when the object goes.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "host_codec.h"

class CapdeckChild {
 public:
  CapdeckChild() = default;
  ~CapdeckChild();
  CapdeckChild(const CapdeckChild&) = delete;
  CapdeckChild& operator=(const CapdeckChild&) = delete;

  // env replaces the child's environment; stderr goes to errorFile.
  bool Start(const std::string& program, const std::map<std::string, std::string>& env, const std::string& errorFile,
             const std::vector<std::string>& prefix = {});
  bool Send(const std::string& bytes);
  void CloseInput();
  void CloseOutput();
  // The next frame from the child within the time, or none (time-out, or its output ended).
  std::optional<host::Message> Next(std::chrono::milliseconds within = std::chrono::seconds(30));
  // The next frame with this name, skipping others (kept for NextSkipped).
  std::optional<host::Message> NextNamed(const std::string& name, std::chrono::milliseconds within = std::chrono::seconds(30));
  // Waits for the child to end: its wait status, or none on time-out.
  std::optional<int> WaitExit(std::chrono::milliseconds within);
  // Ends the child at once (a run held by a question nobody can answer here).
  void Kill();
  pid_t pid() const { return pid_; }
  bool OutputEnded() const { return outputEnded_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1;   // our end of its standard input
  int out_ = -1;  // our end of its standard output
  bool outputEnded_ = false;
  std::optional<int> status_;
  host::FrameReader reader_;
};
