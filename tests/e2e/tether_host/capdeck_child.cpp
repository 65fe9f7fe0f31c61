/*
 * Spawns a program with pipes on its standard input and output, writes bytes to it and turns what
 * it prints into messages through the frame reader. Start comes first, because sending, reading
 * and waiting use the descriptors and process id it stores. The wait status is kept once
 * collected: a child can be reaped only once, so WaitExit, Kill and the destructor look at it
 * before they wait.
 */
#include "capdeck_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

// Both pipes are closed before the wait, so a child that stops at end of input can leave by itself
// within the 20 seconds. After that it is killed, and the blocking waitpid collects it so that no
// zombie stays.
CapdeckChild::~CapdeckChild() {
  CloseInput();
  CloseOutput();
  if (pid_ > 0 && !status_) {
    if (!WaitExit(std::chrono::seconds(20))) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
}

bool CapdeckChild::Start(const std::string& program, const std::map<std::string, std::string>& env,
                         const std::string& errorFile, const std::vector<std::string>& prefix) {
  int input[2], output[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return false;
  if (::pipe2(output, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 lose the close-on-exec flag, while the original pipe ends close at
  // exec. Otherwise the child would hold a write end of its own input and never see that input
  // end.
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> args = prefix;
  args.push_back(program);
  std::vector<char*> argv;
  // The pointers refer to the strings inside args, so args must be complete before this loop; a
  // later push_back could move them.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(output[1]);
  in_ = input[1];
  out_ = output[0];
  if (rc != 0) pid_ = -1;
  return rc == 0;
}

bool CapdeckChild::Send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(in_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void CapdeckChild::CloseInput() {
  if (in_ >= 0) ::close(in_);
  in_ = -1;
}

void CapdeckChild::CloseOutput() {
  if (out_ >= 0) ::close(out_);
  out_ = -1;
}

std::optional<host::Message> CapdeckChild::Next(std::chrono::milliseconds within) {
  const auto end = std::chrono::steady_clock::now() + within;
  for (;;) {
    // One read can bring several frames, so buffered ones are handed out before the end of output
    // or the deadline is considered.
    if (auto m = reader_.Next()) return m;
    if (out_ < 0 || outputEnded_) return std::nullopt;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[65536];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) {
      outputEnded_ = true;
      continue;
    }
    reader_.Add(buffer, static_cast<std::size_t>(n));
  }
}

std::optional<host::Message> CapdeckChild::NextNamed(const std::string& name, std::chrono::milliseconds within) {
  const auto end = std::chrono::steady_clock::now() + within;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    // Passing on only the time left makes all the skipped frames share one deadline.
    auto m = Next(left);
    if (!m) return std::nullopt;
    if (m->name == name) return m;
  }
}

void CapdeckChild::Kill() {
  if (pid_ <= 0 || status_) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  if (::waitpid(pid_, &status, 0) == pid_) status_ = status;
}

std::optional<int> CapdeckChild::WaitExit(std::chrono::milliseconds within) {
  if (status_) return status_;
  const auto end = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      status_ = status;
      return status_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}
