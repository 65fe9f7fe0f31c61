#pragma once
// The debug log: lines are written only while the log file's folder exists (nothing creates it).
// Each deliverable has its own log file name.
#include <string>

// Removes any file at path (only inside a private folder of this user) and makes it the log file.
void InitLogFile(const char* path);
// One line: "YYYY/MM/DD hh:mm:ss.mmm " + the formatted message (cut to 10239 characters, line
// feeds and carriage returns in it written as \n and \r). A log folder that is there but not private
// gets no lines, and stderr says so once after each InitLogFile.
void debugmsg(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line with the text as it is.
void OutputDebugString(const char* text);

namespace platform {
constexpr int kDebugMessageSize = 10240;
// The prefix of the current local time, the message (line breaks escaped) and a line feed.
std::string DebugLogLine(const char* message);
}  // namespace platform
