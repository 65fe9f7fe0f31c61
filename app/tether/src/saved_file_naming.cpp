/*
 * Chooses names for saved images so that they do not collide with files already in the folder.
 * Names come from a running number, from a four-digit number kept in a small file between runs, or
 * from a given name with "(1)", "(2)" and so on added. SeqFileMng also remembers which base name
 * was given to a counter and time key, so that images of one shot can share it. The folder is
 * listed afresh for each choice, but nothing is reserved on disk, so the file must still be
 * created without replacing another.
 */
#include "tether/saved_file_naming.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

// Holds the last number handed out. The first new one is therefore 101.
std::atomic<std::int32_t> fileSeqNo{100};

namespace {

constexpr int kLastStorageNumber = 9999;

std::string StorageBase(int number) {
  char text[16];
  // Pads to four digits, so 7 gives IMGK0007. Larger numbers widen the text, and even the longest
  // int fits in the 16 bytes with its terminator.
  std::snprintf(text, sizeof text, "IMGK%04d", number);
  return text;
}

// Base and extension at the last ".", the extension keeping its dot.
std::pair<std::string, std::string> SplitExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {name, ""};
  return {name.substr(0, dot), name.substr(dot)};
}

// The casts to unsigned char are needed because tolower is undefined for negative values, which
// bytes above 127 can be where char is signed. An empty prefix matches every text.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

std::string DropLastFour(const std::string& s) { return s.size() > 4 ? s.substr(0, s.size() - 4) : std::string(); }

}  // namespace

std::string ImageExtension(long imageFormat) {
  if (imageFormat == 1) return "RWQ";
  if (imageFormat == 2) return "heic";
  return "JPG";
}

std::string MakeImageFileName(int number, long imageFormat) { return StorageBase(number) + "." + ImageExtension(imageFormat); }

// With sameNumber the last number taken is used again, by whichever caller took it; otherwise the
// counter advances first. A counter name is appended as it stands and imageFormat is then ignored:
// 101 and "A.JPG" give "101-A.JPG".
std::string MakeSequentialImageFile(long imageFormat, const std::string& counterName, bool sameNumber) {
  const std::int32_t number = sameNumber ? fileSeqNo.load() : ++fileSeqNo;
  if (counterName.empty()) return MakeImageFileName(number, imageFormat);
  return std::to_string(number) + "-" + counterName;
}

// Removes separators before leading dots, because removing a slash can bring dots to the front:
// "/.a.JPG" becomes ".a.JPG", then "a.JPG". The result is neither a path nor a hidden name, and is
// empty when only dots and slashes were given.
std::string SanitizeCameraFileName(const std::string& name) {
  std::string out;
  for (char c : name)
    if (c != '/' && c != '\0') out += c;
  const std::size_t first = out.find_first_not_of('.');
  out = first == std::string::npos ? std::string() : out.substr(first);
  return FitNameBudget(out);
}

// Shortens the base, not the extension, and leaves kSubIndexRoom bytes free so that a suffix such
// as "(12)" can be added later without passing kMaxFileNameBytes. Sizes are in bytes, not
// characters.
std::string FitNameBudget(const std::string& name) {
  constexpr std::size_t kBudget = kMaxFileNameBytes - kSubIndexRoom;
  if (name.size() <= kBudget) return name;
  auto [base, extension] = SplitExtension(name);
  // An extension that leaves no room for a base is not one worth keeping.
  if (extension.size() >= kBudget / 2) {
    base = name;
    extension.clear();
  }
  // The name is over budget here, so base is longer than keep and base[keep] is a valid index.
  // That byte is the first one dropped; if it continues a character, the cut moves back to where
  // the character starts.
  std::size_t keep = kBudget - extension.size();
  // Cut on a character boundary: never inside a multi-byte UTF-8 sequence.
  while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
  return base.substr(0, keep) + extension;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// Names starting with a dot are left out, which covers "." and ".." as well as hidden temporaries.
// A folder that cannot be opened gives an empty list, just as an empty folder does.
void SeqFileMng::GetFolderFiles(const std::string& folder, std::vector<std::string>& list) {
  list.clear();
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') list.emplace_back(entry->d_name);
  closedir(dir);
  std::sort(list.begin(), list.end());
}

// Matches by prefix and ignores case, so "IMGK0001" is taken by "imgk0001.jpg" and also by
// "IMGK0001(1).RWQ". Returns the index of the first match, or -1.
int SeqFileMng::CheckSameFileName(const std::vector<std::string>& list, const std::string& candidate) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (StartsWithNoCase(list[i], candidate)) return static_cast<int>(i);
  return -1;
}

// Compares without the last four characters, so that "A.JPG" is taken when "A.RWQ" exists.
int SeqFileMng::CheckSameFileNameForPixImage(const std::vector<std::string>& list, const std::string& candidate) {
  const std::string stem = DropLastFour(candidate);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (StartsWithNoCase(DropLastFour(list[i]), stem)) return static_cast<int>(i);
  return -1;
}

int SeqFileMng::FindSeqIndex(const std::string& counterKey, const std::string& timeKey) const {
  // Without a counter nothing ties two images together: such images never share a name.
  if (counterKey.empty()) return -1;
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].counterKey == counterKey && m_entries[i].timeKey == timeKey) return static_cast<int>(i);
  return -1;
}

std::optional<std::string> SeqFileMng::FindSeqFileName(const std::string& counterKey, const std::string& timeKey) const {
  const int i = FindSeqIndex(counterKey, timeKey);
  if (i < 0) return std::nullopt;
  return m_entries[static_cast<std::size_t>(i)].baseName;
}

// A known key pair gets its base name replaced but keeps its place in the queue. Only a new pair
// can push the list over kMaxEntries, and then the oldest one is dropped.
void SeqFileMng::RegistSeqFileName(const std::string& counterKey, const std::string& baseName, const std::string& timeKey) {
  if (counterKey.empty()) return;
  const int i = FindSeqIndex(counterKey, timeKey);
  if (i >= 0) {
    m_entries[static_cast<std::size_t>(i)].baseName = baseName;
    return;
  }
  m_entries.push_back({counterKey, timeKey, baseName});
  if (m_entries.size() > kMaxEntries) m_entries.pop_front();
}

int SeqFileMng::RemoveSeqFileName(const std::string& counterKey, const std::string& timeKey) {
  const int i = FindSeqIndex(counterKey, timeKey);
  if (i >= 0) m_entries.erase(m_entries.begin() + i);
  return i;
}

// Returns a base name without extension, or "" when the number file cannot be read or written or
// all numbers are taken. A remembered name is returned at once, without looking at the folder or
// advancing the number.
std::string SeqFileMng::MakeSeqFileName(const std::string& folder, const std::string& counterKey,
                                        const std::string& timeKey, bool noRegistry) {
  if (!noRegistry)
    if (auto known = FindSeqFileName(counterKey, timeKey)) return *known;
  int start = 1;
  if (access(m_seqFilePath.c_str(), F_OK) == 0) {
    std::ifstream seq(m_seqFilePath);
    if (!seq) return "";
    std::string word;
    seq >> word;
    try {
      std::size_t used = 0;
      start = std::stoi(word, &used);
      // Text after the digits, as in "12x", rejects the whole value and counting starts at 1. An
      // empty file makes stoi throw, with the same result.
      if (used != word.size()) start = 1;
    } catch (const std::exception&) {
      start = 1;
    }
  }
  std::vector<std::string> list;
  GetFolderFiles(folder, list);
  const int first = start >= 1 && start <= kLastStorageNumber ? start : 1;
  int n = first;
  do {
    const std::string candidate = StorageBase(n);
    // Advances before the test, so the file receives the number to try next: if IMGK9999 is free,
    // 1 is stored. Coming back to first means that all 9999 numbers were tried.
    n = n == kLastStorageNumber ? 1 : n + 1;
    if (CheckSameFileName(list, candidate) < 0) {
      std::ofstream seq(m_seqFilePath, std::ios::trunc);
      if (!(seq << n)) return "";
      if (!noRegistry) RegistSeqFileName(counterKey, candidate, timeKey);
      return candidate;
    }
  } while (n != first);
  return "";
}

// On success name becomes the chosen file name and folder becomes the full path to it; on failure
// both stay unchanged.
bool SeqFileMng::FileNameWithAddSubIndex(std::string& folder, std::string& name, const std::string& counterKey,
                                         const std::string& timeKey) {
  auto [base, extension] = SplitExtension(FitNameBudget(name));
  const std::optional<std::string> registered = FindSeqFileName(counterKey, timeKey);
  if (registered) base = *registered;
  std::vector<std::string> list;
  GetFolderFiles(folder, list);
  // A pair's partner may share the base name, not the whole name.
  // The extension is captured through a reference of its own: clang 14 (the fuzz build) cannot
  // capture a structured binding.
  auto isFree = [&list, &ext = extension](const std::string& stem, bool fromRegistry) {
    if (CheckSameFileName(list, stem) < 0) return true;
    return fromRegistry && CheckSameFileName(list, stem + ext) < 0;
  };
  for (int i = 0; i <= kMaxSubIndex; ++i) {
    const std::string stem = i == 0 ? base : base + "(" + std::to_string(i) + ")";
    if (!isFree(stem, registered.has_value() && i == 0)) continue;
    // Registers the stem with its sub-index, so that the partner saved next starts from the same
    // one.
    RegistSeqFileName(counterKey, stem, timeKey);
    name = stem + extension;
    folder = JoinPath(folder, name);
    return true;
  }
  return false;
}

bool SeqFileMng::FileNameWithAddSubIndexForPixImage(std::string& folder, std::string& name) {
  const auto [base, extension] = SplitExtension(FitNameBudget(name));
  std::vector<std::string> list;
  GetFolderFiles(folder, list);
  for (int i = 0; i <= kMaxSubIndex; ++i) {
    const std::string candidate = (i == 0 ? base : base + "(" + std::to_string(i) + ")") + extension;
    if (CheckSameFileNameForPixImage(list, candidate) >= 0) continue;
    name = candidate;
    folder = JoinPath(folder, name);
    return true;
  }
  return false;
}

// Falls back to numbered suffixes when no plain number could be had. Every number is tried with
// "(1)" before any with "(2)", and a stem must be free in both the folder and the subfolder.
std::string MakeIMGKFileName(SeqFileMng& mng, const std::string& folder, const std::string& subFolderName,
                             const std::string& name, const std::string& counterKey, const std::string& timeKey,
                             bool noRegistry) {
  const std::string extension = SplitExtension(name).second;
  const std::string base = mng.MakeSeqFileName(folder, counterKey, timeKey, noRegistry);
  if (!base.empty()) return base + extension;
  std::vector<std::string> inFolder, inSubFolder;
  SeqFileMng::GetFolderFiles(folder, inFolder);
  if (!subFolderName.empty()) SeqFileMng::GetFolderFiles(JoinPath(folder, subFolderName), inSubFolder);
  // Bounded: past these the save reports that no name could be found.
  for (int n = 1; n <= 9; ++n)
    for (int i = 1; i <= kLastStorageNumber; ++i) {
      const std::string stem = StorageBase(i) + "(" + std::to_string(n) + ")";
      if (SeqFileMng::CheckSameFileName(inFolder, stem) >= 0 || SeqFileMng::CheckSameFileName(inSubFolder, stem) >= 0)
        continue;
      mng.RegistSeqFileName(counterKey, stem, timeKey);
      return stem + extension;
    }
  return "";
}
