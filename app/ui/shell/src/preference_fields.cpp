/*
 * Copies a set of preferences between a raw byte record, laid out as _KORVANELR_PROPERTY, and
 * PreferenceFields, which holds its texts as strings. Both directions work on a local struct
 * filled by memcpy, so the vector's bytes are never accessed through a struct pointer. A write
 * starts from the record's present contents, so struct fields that PreferenceFields does not carry
 * keep their values.
 */
#include "shell/preference_fields.h"

#include <cstring>

#include "access/korvanelr_property.h"

namespace settings_record {
namespace {

// Ties the capacity constants to the real array sizes: changing one of these arrays alone stops
// the build.
static_assert(sizeof(_KORVANELR_PROPERTY::StorageSavePath) == kPathCapacity);
static_assert(sizeof(_KORVANELR_PROPERTY::JPEGAppPath) == kPathCapacity);
static_assert(sizeof(_KORVANELR_PROPERTY::RAWAppOption) == kPathCapacity);
static_assert(sizeof(_KORVANELR_PROPERTY::CameraIPAddress) == kAddressCapacity);

// The bound on strnlen matters for a field filled to its last byte: without a terminator it yields
// all N bytes and nothing beyond.
template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// One byte is kept for the terminator: with N = 8, seven bytes fit and eight do not. An embedded
// NUL is refused because Text would cut the string there when reading it back.
template <std::size_t N>
bool Fits(const std::string& text, const char (&)[N]) {
  return text.size() < N && text.find('\0') == std::string::npos;
}

// Requires a text that Fits has accepted, as the copy has no bound of its own. Clearing the whole
// array first supplies the terminator and removes the tail of a longer old value.
template <std::size_t N>
void SetText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size());
}

}  // namespace

PreferenceFields ReadPreferenceFields(const std::vector<std::uint8_t>& record) {
  PreferenceFields f;
  // A short record gives the default fields, with no other sign to the caller that nothing was
  // read.
  if (record.size() < sizeof(_KORVANELR_PROPERTY)) return f;
  _KORVANELR_PROPERTY p;
  std::memcpy(&p, record.data(), sizeof p);
  // Any nonzero flag reads as true, so a stored 2 goes back as 1 on the next write.
  f.TransferJPEG = p.TransferJPEG != 0;
  f.TransferRAW = p.TransferRAW != 0;
  f.CardJPEG = p.CardJPEG != 0;
  f.CardRAW = p.CardRAW != 0;
  f.FolderSync = p.FolderSync != 0;
  f.StorageSave = p.StorageSave != 0;
  f.StorageSavePath = Text(p.StorageSavePath);
  f.bAppSaveSubFolder = p.bAppSaveSubFolder != 0;
  f.bPluSaveSubFolder = p.bPluSaveSubFolder != 0;
  f.hgDispMode = p.hgDispMode;
  f.lvDispClickOpeMode = p.lvDispClickOpeMode;
  f.lvImageAreaBackColor = p.lvImageAreaBackColor;
  f.ConnectType = p.ConnectType;
  f.WiFiDetectionMethod = p.WiFiDetectionMethod;
  f.CameraIPAddress = Text(p.CameraIPAddress);
  f.JPEGAppPath = Text(p.JPEGAppPath);
  f.HEIFAppPath = Text(p.HEIFAppPath);
  f.RAWAppPath = Text(p.RAWAppPath);
  f.JPEGAppOption = Text(p.JPEGAppOption);
  f.RAWAppOption = Text(p.RAWAppOption);
  return f;
}

bool WritePreferenceFields(const PreferenceFields& f, std::vector<std::uint8_t>& record) {
  if (record.size() < sizeof(_KORVANELR_PROPERTY)) return false;
  _KORVANELR_PROPERTY p;
  std::memcpy(&p, record.data(), sizeof p);
  // All seven texts are checked before the first one is stored, so a refused write leaves the
  // record untouched.
  if (!Fits(f.StorageSavePath, p.StorageSavePath) || !Fits(f.CameraIPAddress, p.CameraIPAddress) ||
      !Fits(f.JPEGAppPath, p.JPEGAppPath) || !Fits(f.HEIFAppPath, p.HEIFAppPath) || !Fits(f.RAWAppPath, p.RAWAppPath) ||
      !Fits(f.JPEGAppOption, p.JPEGAppOption) || !Fits(f.RAWAppOption, p.RAWAppOption))
    return false;
  p.TransferJPEG = f.TransferJPEG;
  p.TransferRAW = f.TransferRAW;
  p.CardJPEG = f.CardJPEG;
  p.CardRAW = f.CardRAW;
  p.FolderSync = f.FolderSync;
  p.StorageSave = f.StorageSave;
  SetText(p.StorageSavePath, f.StorageSavePath);
  p.bAppSaveSubFolder = f.bAppSaveSubFolder;
  p.bPluSaveSubFolder = f.bPluSaveSubFolder;
  p.hgDispMode = f.hgDispMode;
  p.lvDispClickOpeMode = f.lvDispClickOpeMode;
  p.lvImageAreaBackColor = f.lvImageAreaBackColor;
  p.ConnectType = f.ConnectType;
  p.WiFiDetectionMethod = f.WiFiDetectionMethod;
  SetText(p.CameraIPAddress, f.CameraIPAddress);
  SetText(p.JPEGAppPath, f.JPEGAppPath);
  SetText(p.HEIFAppPath, f.HEIFAppPath);
  SetText(p.RAWAppPath, f.RAWAppPath);
  SetText(p.JPEGAppOption, f.JPEGAppOption);
  SetText(p.RAWAppOption, f.RAWAppOption);
  // Replaces just the struct's bytes; whatever a longer record holds after them stays.
  std::memcpy(record.data(), &p, sizeof p);
  return true;
}

}  // namespace settings_record
