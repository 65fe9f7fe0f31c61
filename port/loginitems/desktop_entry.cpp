// Reading and writing the few keys of an autostart desktop entry.
#include <sstream>

#include "port/loginitems.h"

namespace port {
namespace {

constexpr const char* kPathKey = "X-Capdeck-Path";

// Undoes the string escapes of a value (\s \n \t \r \\).
std::string UnescapeValue(const std::string& v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\\' || i + 1 == v.size()) {
      out += v[i];
      continue;
    }
    const char c = v[++i];
    out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return out;
}

// The inverse of UnescapeValue. Line breaks have to be escaped because ResolveDesktopEntry reads
// line by line, so a raw one would cut the value short.
std::string EscapeValue(const std::string& v) {
  std::string out;
  for (char c : v) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// The first argument of an Exec value: a double-quoted word with \" \` \$ \\ escapes, or a bare word.
std::string FirstExecArgument(const std::string& exec) {
  // Expects the string escapes to be undone already. A bare word ends at the first blank and its
  // backslashes stay; an empty or blank value gives an empty string.
  std::size_t i = exec.find_first_not_of(' ');
  if (i == std::string::npos) return {};
  std::string out;
  if (exec[i] != '"') {
    const std::size_t end = exec.find(' ', i);
    return exec.substr(i, end == std::string::npos ? std::string::npos : end - i);
  }
  for (++i; i < exec.size() && exec[i] != '"'; ++i) {
    if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
    out += exec[i];
  }
  return i < exec.size() ? out : std::string();  // an unterminated quote resolves to nothing
}

std::string QuoteExecArgument(const std::string& arg) {
  std::string out = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::optional<std::string> ResolveDesktopEntry(const std::string& text) {
  std::istringstream in(text);
  std::string line, exec, path;
  bool inMainGroup = false;
  while (std::getline(in, line)) {
    // Accepts CRLF text; with the \r left on, the group header below would not match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      // Any other header ends the main group, so an Exec line of a later group is not taken.
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inMainGroup) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    std::string value = line.substr(eq + 1);
    value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size() : value.find_first_not_of(' '));
    // The first non-empty value of a key wins; later duplicates are ignored.
    if (key == kPathKey && path.empty()) path = UnescapeValue(value);
    if (key == "Exec" && exec.empty()) exec = UnescapeValue(value);
  }
  // The path key holds the plain path without Exec quoting, so it goes first; Exec serves entries
  // that lack it.
  if (!path.empty()) return path;
  std::string first = FirstExecArgument(exec);
  if (!first.empty()) return first;
  return std::nullopt;
}

std::string DesktopEntryFor(const std::string& applicationPath) {
  const std::string name = std::filesystem::path(applicationPath).stem().string();
  std::string text = "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Name=" + EscapeValue(name.empty() ? "Login item" : name) + "\n";
  // Quoting comes first and escaping second, because reading undoes them in the opposite order.
  // For /a$b the quoted word is "/a\$b" and the line holds "/a\\$b"; UnescapeValue and then
  // FirstExecArgument give /a$b back.
  text += "Exec=" + EscapeValue(QuoteExecArgument(applicationPath)) + "\n";
  text += std::string(kPathKey) + "=" + EscapeValue(applicationPath) + "\n";
  text += "X-GNOME-Autostart-enabled=true\n";
  return text;
}

}  // namespace port
