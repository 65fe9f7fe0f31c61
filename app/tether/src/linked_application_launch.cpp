/*
 * Turns a linked path, an option string and an image path into a program and its argument list, or
 * nullopt when nothing can be launched. A path ending in ".desktop" is read as a desktop entry and
 * its Exec line supplies the arguments; other paths are taken as the program itself.
 */
#include "tether/linked_application_launch.h"

#include <sstream>

#include "port/desktop_entry.h"

namespace {

// Splits at spaces only and drops empty pieces. Quotes have no meaning here: -t "a b" gives three
// words, -t, "a and b".
std::vector<std::string> OptionWords(const std::string& options) {
  std::vector<std::string> words;
  std::istringstream in(options);
  for (std::string word; std::getline(in, word, ' ');)
    if (!word.empty()) words.push_back(word);
  return words;
}

bool IsDesktopEntry(const std::string& path) {
  static constexpr std::string_view kSuffix = ".desktop";
  return path.size() > kSuffix.size() && path.compare(path.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

}  // namespace

std::optional<LinkedApplicationLaunch> MakeLinkedApplicationLaunch(const std::string& linkedPath,
                                                                   const std::string& options,
                                                                   const std::string& imagePath) {
  if (linkedPath.empty()) return std::nullopt;
  const std::vector<std::string> optionWords = OptionWords(options);
  if (!IsDesktopEntry(linkedPath)) {
    LinkedApplicationLaunch launch{linkedPath, {linkedPath}};
    launch.argv.insert(launch.argv.end(), optionWords.begin(), optionWords.end());
    launch.argv.push_back(imagePath);
    return launch;
  }
  const auto entry = port::process::ReadDesktopEntry(linkedPath);
  if (!entry || entry->type != "Application") return std::nullopt;
  const auto words = port::process::SplitExec(entry->exec);
  if (!words) return std::nullopt;
  auto argv = port::process::ExecArguments(*words, optionWords, imagePath);
  if (!argv) return std::nullopt;
  // Braced initialisers run left to right, so front() is read before argv is moved from. It needs
  // a non-empty list.
  return LinkedApplicationLaunch{argv->front(), std::move(*argv)};
}
