#pragma once
// Desktop entries (the freedesktop.org format) as the linked applications use them: the keys of the
// main group, and an Exec value split into words by its quoting rules and made into the argument
// vector that opens one file. Every length is bounded; malformed input is an empty answer.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace port::process {

struct DesktopEntry {
  std::string type;  // "Application" for a program
  std::string name;  // the unlocalised Name
  std::string exec;  // the Exec value, its string escapes undone
};

constexpr std::size_t kLargestDesktopEntry = 64 * 1024;
constexpr std::size_t kLargestExecWords = 256;

// The main group's keys; none when the text has no "[Desktop Entry]" group.
std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text);
// The file read (at most kLargestDesktopEntry bytes) and parsed; none when unreadable or larger.
std::optional<DesktopEntry> ReadDesktopEntry(const std::filesystem::path& file);

// The words of an Exec value: blanks separate them, a double-quoted word keeps its blanks and takes
// \" \` \$ \\ as escapes. None for an unterminated quote, an empty value or too many words.
std::optional<std::vector<std::string>> SplitExec(std::string_view exec);

// The arguments that open file with the entry's words: %f and %F become the file, %u and %U its
// file URL, preceded by the options; without such a code the options and the file are appended.
// %% is a percent sign; every other field code is dropped. None when the first word names no program.
std::optional<std::vector<std::string>> ExecArguments(const std::vector<std::string>& words,
                                                      const std::vector<std::string>& options,
                                                      const std::string& file);

// "file://" and the path with every byte outside the unreserved set and "/" percent-encoded.
std::string FileURL(const std::string& path);

}  // namespace port::process
