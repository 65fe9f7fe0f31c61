#include "platform/debuglog.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/shared_place.h"

namespace {

std::mutex g_logNameMutex;
std::string g_logFileName;
// Whether the refused folder has been reported since the log file was set.
std::atomic<bool> g_refusalReported{false};

std::string LogFileName() {
  std::lock_guard<std::mutex> g(g_logNameMutex);
  return g_logFileName;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A missing folder is how the log is switched off; a folder that is there but refused is most
// likely the user's own with loose mode bits, so that is said once instead of dropping lines silently.
void ReportRefusedFolder(const std::string& path) {
  if (g_refusalReported.load()) return;
  const std::string folder = FolderOf(path);
  if (platform::SharedFolderState(folder) != platform::FolderState::kNotPrivate) return;
  if (g_refusalReported.exchange(true)) return;
  std::fprintf(stderr,
               "debug log: %s is a link, another user's folder or writable by group or others; "
               "no lines are written to %s (make it a folder of your own with mode 755 or 700)\n",
               folder.c_str(), path.c_str());
}

void AppendLine(const char* message) {
  const std::string path = LogFileName();
  if (path.empty()) return;
  // The folder is a shared place: only a private folder of ours receives lines, never through a link.
  platform::UniqueFd fd = platform::OpenInPrivateFolder(path, O_WRONLY | O_APPEND | O_CREAT);
  if (!fd) {
    ReportRefusedFolder(path);
    return;
  }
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
  // A line break inside the message is written escaped, so one message is always one line.
  for (const char* p = message ? message : ""; *p; ++p) {
    if (*p == '\n')
      line += "\\n";
    else if (*p == '\r')
      line += "\\r";
    else
      line += *p;
  }
  line += '\n';
  return line;
}

}  // namespace platform

void InitLogFile(const char* path) {
  if (!path) return;
  // The previous run's log goes only from a private folder: never through a linked folder.
  platform::RemoveInPrivateFolder(path);
  std::lock_guard<std::mutex> g(g_logNameMutex);
  g_logFileName = path;
  g_refusalReported = false;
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
