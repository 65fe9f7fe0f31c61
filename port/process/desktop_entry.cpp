/*
 * Reads the Type, Name and Exec of a desktop entry and turns an Exec line into an argument vector.
 * ReadDesktopEntry loads a bounded file for ParseDesktopEntry, which undoes the string escapes.
 * The Exec value goes on to SplitExec, which undoes the quoting and yields words, and
 * ExecArguments replaces the field codes in those words. That order matters: field codes are
 * expanded after splitting, so a file name with spaces or quotes stays one argument.
 */
#include "port/desktop_entry.h"

#include <fstream>

namespace port::process {
namespace {

// Undoes the string escapes of a value (\s \n \t \r \\); other escapes stay as they are, for the
// Exec quoting rules to read.
std::string UnescapeValue(std::string_view v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\\' || i + 1 == v.size()) {
      out += v[i];
      continue;
    }
    const char c = v[i + 1];
    // Zero means no string escape: the backslash is kept and the next turn copies the character
    // after it. So \s gives a space, while \" stays as both characters.
    const char plain = c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == '\\' ? '\\' : 0;
    if (plain) {
      out += plain;
      ++i;
    } else {
      out += '\\';
    }
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

bool IsExecEscapable(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

}  // namespace

std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text) {
  if (text.size() > kLargestDesktopEntry) return std::nullopt;
  DesktopEntry entry;
  bool sawMainGroup = false, inMainGroup = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // After a last line without a newline this lands beyond the end and stops the loop.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inMainGroup = line == "[Desktop Entry]";
      sawMainGroup = sawMainGroup || inMainGroup;
      continue;
    }
    if (!inMainGroup) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    // Trimmed before unescaping, so a space written as \s at either end of the value survives.
    const std::string value = UnescapeValue(Trim(line.substr(eq + 1)));
    // The first of each key counts; localised keys ("Name[de]") are other keys.
    if (key == "Type" && entry.type.empty()) entry.type = value;
    else if (key == "Name" && entry.name.empty()) entry.name = value;
    else if (key == "Exec" && entry.exec.empty()) entry.exec = value;
  }
  // An entry with the group but without some keys is still returned, with those fields empty.
  if (!sawMainGroup) return std::nullopt;
  return entry;
}

std::optional<DesktopEntry> ReadDesktopEntry(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Room for one byte over the limit: if that byte gets filled, the file is too large. A shorter
  // file sets the fail bit, so only bad() is tested below.
  std::string text(kLargestDesktopEntry + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad() || text.size() > kLargestDesktopEntry) return std::nullopt;
  return ParseDesktopEntry(text);
}

// Gives nullopt for a line with no words, too many words or an unclosed quote. An empty pair of
// quotes counts as a word and gives an empty string.
std::optional<std::vector<std::string>> SplitExec(std::string_view exec) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < exec.size()) {
    if (exec[i] == ' ' || exec[i] == '\t') {
      ++i;
      continue;
    }
    if (words.size() == kLargestExecWords) return std::nullopt;
    std::string word;
    if (exec[i] == '"') {
      bool closed = false;
      for (++i; i < exec.size(); ++i) {
        if (exec[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        // Skips the backslash only before a character that needs it: "\$5" in quotes gives $5,
        // while \n keeps its backslash.
        if (exec[i] == '\\' && i + 1 < exec.size() && IsExecEscapable(exec[i + 1])) ++i;
        word += exec[i];
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t') word += exec[i++];
    }
    words.push_back(std::move(word));
  }
  if (words.empty()) return std::nullopt;
  return words;
}

std::string FileURL(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::optional<std::vector<std::string>> ExecArguments(const std::vector<std::string>& words,
                                                      const std::vector<std::string>& options,
                                                      const std::string& file) {
  // The program itself must be named: a line starting with a field code would run the image.
  if (words.empty() || words[0].empty() || words[0][0] == '%') return std::nullopt;
  std::vector<std::string> argv;
  bool fileGiven = false;
  for (const std::string& word : words) {
    if (word == "%f" || word == "%F" || word == "%u" || word == "%U") {
      // One file, given once, however many codes the line has.
      if (fileGiven) continue;
      argv.insert(argv.end(), options.begin(), options.end());
      argv.push_back(word[1] == 'u' || word[1] == 'U' ? FileURL(file) : file);
      fileGiven = true;
      continue;
    }
    // Field codes inside a word: %% is a percent sign, the others go.
    std::string expanded;
    // "50%%" becomes "50%", "--icon=%i" becomes "--icon=", and a lone percent sign at the end is
    // dropped.
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '%') {
        expanded += word[i];
      } else if (i + 1 < word.size()) {
        if (word[++i] == '%') expanded += '%';
      }
    }
    // A word that was only a code (%i, %c, %k ...) gives no argument.
    if (!expanded.empty() || word.empty()) argv.push_back(std::move(expanded));
  }
  if (argv.empty()) return std::nullopt;
  // A line without a file code still gets the options and the file, as its last arguments.
  if (!fileGiven) {
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(file);
  }
  return argv;
}

}  // namespace port::process
