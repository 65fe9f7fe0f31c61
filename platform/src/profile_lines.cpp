#include "profile_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/profile.h"

namespace platform {

File OpenProfileForReading(const char* path) {
  // Not blocking, so that a pipe at the path is refused rather than waited on.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return File();
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return File();
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  File file(::fdopen(fd, "r"));
  if (!file) ::close(fd);
  return file;
}

bool ReadProfileLine(std::FILE* file, std::string& line) {
  line.clear();
  bool any = false;
  for (int c; (c = std::fgetc(file)) != EOF;) {
    any = true;
    if (c == '\n') return true;
    if (c != '\r') line += static_cast<char>(c);
  }
  return any;
}

void WriteProfileLine(std::FILE* file, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
}

bool CloseWritten(File& file) {
  std::FILE* f = file.release();
  if (!f) return false;
  const bool written = std::fflush(f) == 0 && !std::ferror(f);
  return std::fclose(f) == 0 && written;
}

bool HoldsLineBreak(const char* text) { return text && std::strpbrk(text, "\r\n") != nullptr; }

}  // namespace platform

bool read_line(std::FILE* file, char* line) {
  std::string text;
  if (!file || !line || !platform::ReadProfileLine(file, text)) return false;
  const std::size_t n = text.size() < kProfileLineSize - 1 ? text.size() : kProfileLineSize - 1;
  std::memcpy(line, text.data(), n);
  line[n] = '\0';
  return true;
}
