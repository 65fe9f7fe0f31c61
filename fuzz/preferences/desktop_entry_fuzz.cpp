// A desktop entry as a linked application: parsed, its Exec line split and made into the arguments
// that open one file, which adds at most the options and the file to the words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "port/desktop_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entry = port::process::ParseDesktopEntry(text);
  // The text itself as an Exec line too, so the splitter is reached without the entry's frame.
  for (std::string_view exec : {entry ? std::string_view(entry->exec) : std::string_view(), text}) {
    const auto words = port::process::SplitExec(exec);
    if (!words) continue;
    if (words->size() > port::process::kLargestExecWords) std::abort();
    const auto argv = port::process::ExecArguments(*words, {"-opt"}, "/tmp/image file.jpg");
    if (argv && (argv->empty() || argv->size() > words->size() + 2)) std::abort();
  }
  return 0;
}
