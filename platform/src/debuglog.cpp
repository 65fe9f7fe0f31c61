#include "platform/debuglog.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/shared_place.h"

namespace {

std::mutex g_logNameMutex;
std::string g_logFileName;

std::string LogFileName() {
  std::lock_guard<std::mutex> g(g_logNameMutex);
  return g_logFileName;
}

void AppendLine(const char* message) {
  const std::string path = LogFileName();
  if (path.empty()) return;
  // The folder is a shared place: only a private folder of ours receives lines, never through a link.
  platform::UniqueFd fd = platform::OpenInPrivateFolder(path, O_WRONLY | O_APPEND | O_CREAT);
  if (!fd) return;
  const std::string line = platform::DebugLogLine(message);
  const ssize_t n = ::write(fd.get(), line.data(), line.size());
  (void)n;  // a lost line is not reported
}

}  // namespace

namespace platform {

std::string DebugLogLine(const char* message) {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  std::tm local{};
  const std::time_t seconds = tv.tv_sec;
  ::localtime_r(&seconds, &local);
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "%04d/%02d/%02d %02d:%02d:%02d.%03d ", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(tv.tv_usec / 1000));
  std::string line = prefix;
  line += message ? message : "";
  line += '\n';
  return line;
}

}  // namespace platform

void InitLogFile(const char* path) {
  if (!path) return;
  ::unlink(path);
  std::lock_guard<std::mutex> g(g_logNameMutex);
  g_logFileName = path;
}

void debugmsg(const char* format, ...) {
  if (!format) return;
  char message[platform::kDebugMessageSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  AppendLine(message);
}

void OutputDebugString(const char* text) { AppendLine(text); }
