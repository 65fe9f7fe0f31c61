#pragma once
// File names for saved images: hand-over names ("101-00012345.RWQ") for the host's picture folder,
// storage names (the camera's own, else "IMGK%04d" from the ".seq" counter) for the user's folder,
// each made unique in its folder with "(n)". A small registry gives the second file of a RAW+JPEG
// pair the base name its partner received.
#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The extension of an image buffer format: 1 RAW, 2 HEIF, anything else JPEG.
std::string ImageExtension(long imageFormat);
std::string MakeImageFileName(int number, long imageFormat);
// "<sequence>-<counter name>", the run-wide sequence raised unless sameNumber (a pair's second file).
std::string MakeSequentialImageFile(long imageFormat, const std::string& counterName, bool sameNumber);
// The run-wide sequence: 100 at start, so the first image of a run carries 101.
extern std::atomic<std::int32_t> fileSeqNo;

// A file name's limit on the file systems images go to, and the room its "(9999)" takes.
inline constexpr std::size_t kMaxFileNameBytes = 255;
inline constexpr std::size_t kSubIndexRoom = 6;
// A camera-given name made safe as one file name: no "/", no NUL, no leading dots, within the budget.
std::string SanitizeCameraFileName(const std::string& name);
// The name cut so that it still fits with "(9999)" added: the base is shortened, the extension kept.
std::string FitNameBudget(const std::string& name);
std::string JoinPath(const std::string& folder, const std::string& name);

struct SeqFileInfo {
  std::string counterKey;
  std::string timeKey;
  std::string baseName;
};

class SeqFileMng {
 public:
  static constexpr std::size_t kMaxEntries = 32;
  // "(n)" suffixes tried before a name is given up.
  static constexpr int kMaxSubIndex = 9999;

  // seqFilePath: the ".seq" file that keeps the next storage number from run to run.
  explicit SeqFileMng(std::string seqFilePath) : m_seqFilePath(std::move(seqFilePath)) {}

  // An "IMGK%04d" base name free in the folder, or "" on failure.
  std::string MakeSeqFileName(const std::string& folder, const std::string& counterKey, const std::string& timeKey,
                              bool noRegistry);
  // On success folder holds the full path and name the final file name.
  bool FileNameWithAddSubIndex(std::string& folder, std::string& name, const std::string& counterKey,
                               const std::string& timeKey);
  bool FileNameWithAddSubIndexForPixImage(std::string& folder, std::string& name);

  std::optional<std::string> FindSeqFileName(const std::string& counterKey, const std::string& timeKey) const;
  int FindSeqIndex(const std::string& counterKey, const std::string& timeKey) const;
  void RegistSeqFileName(const std::string& counterKey, const std::string& baseName, const std::string& timeKey);
  int RemoveSeqFileName(const std::string& counterKey, const std::string& timeKey);
  void ClearSeqFileName() { m_entries.clear(); }
  std::size_t size() const { return m_entries.size(); }

  // Entry names without those beginning with ".", sorted bytewise.
  static void GetFolderFiles(const std::string& folder, std::vector<std::string>& list);
  // The first listed name that begins with the candidate, in any case; -1 when none.
  static int CheckSameFileName(const std::vector<std::string>& list, const std::string& candidate);
  // The same with the last four characters of both left out.
  static int CheckSameFileNameForPixImage(const std::vector<std::string>& list, const std::string& candidate);

 private:
  std::string m_seqFilePath;
  std::deque<SeqFileInfo> m_entries;  // oldest first
};

// A storage file name: the camera's name's extension on an "IMGK" base from the counter, else the
// first "IMGK%04d(n)" free in the folder and its sub-folder.
std::string MakeIMGKFileName(SeqFileMng& mng, const std::string& folder, const std::string& subFolderName,
                             const std::string& name, const std::string& counterKey, const std::string& timeKey,
                             bool noRegistry);
