/*
 * Fills the object store with folders, generated images and an optional large object, and adds new
 * images when a capture is made. AddSampleContent sets state.capture_folder, which
 * AddCapturedImage later uses as the parent. Both advance state.captures before each image, so the
 * number that names an image, sets its sequence and seeds its pixels goes on from the samples to
 * the captures.
 */
#include <cstdio>
#include <ctime>

#include "operations.h"
#include "port/clock.h"
#include "sim/jpeg_maker.h"

namespace sim {

namespace {
constexpr uint16_t kThumbJfif = 0x3808;
constexpr uint16_t kGenericFolder = 0x0001;

// Formats the time in UTC, whatever the local time zone; time 0 gives "19700101T000000".
std::string DateText(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

uint32_t AddFolder(ObjectStore& objects, uint32_t storage, uint32_t parent, std::string name) {
  ObjectInfo info;
  info.storage_id = storage;
  info.format = ptp::fmt::Association;
  info.parent = parent;
  info.association_type = kGenericFolder;
  info.filename = std::move(name);
  info.capture_date = info.modification_date = "20240131T153000";
  return objects.add(std::move(info), nullptr);
}

uint32_t AddImage(CameraState& state, uint32_t storage, uint32_t parent, uint32_t number, const std::string& date) {
  const CameraConfig& c = state.config;
  ObjectInfo info;
  info.storage_id = storage;
  info.format = ptp::fmt::ExifJpeg;
  info.thumb_format = kThumbJfif;
  info.thumb_width = static_cast<uint32_t>(c.thumb_width);
  info.thumb_height = static_cast<uint32_t>(c.thumb_height);
  info.image_width = static_cast<uint32_t>(c.image_width);
  info.image_height = static_cast<uint32_t>(c.image_height);
  info.bit_depth = 24;
  info.parent = parent;
  info.sequence = number;
  char name[16];
  // The modulo keeps the number to four digits, so the name takes 13 bytes with its terminator and
  // fits the buffer. Image 10001 is again named CPDK0001.JPG, while its sequence stays 10001.
  std::snprintf(name, sizeof name, "CPDK%04u.JPG", static_cast<unsigned>(number % 10000));
  info.filename = name;
  info.capture_date = info.modification_date = date;
  auto image = MakeBytes(MakeJpeg(c.image_width, c.image_height, number));
  // The thumbnail is drawn anew at its own size rather than scaled down; the shared seed gives it
  // the same colour shifts as the image.
  auto thumb = MakeBytes(MakeJpeg(c.thumb_width, c.thumb_height, number));
  return state.objects.add(std::move(info), std::move(image), std::move(thumb));
}
}  // namespace

uint32_t AddSampleContent(CameraState& state) {
  const auto ids = state.objects.storage_ids();
  if (ids.empty()) return 0;
  const uint32_t first = ids.front();
  // Folders come first because each child needs its parent's handle.
  const uint32_t dcim = AddFolder(state.objects, first, 0, "DCIM");
  state.capture_folder = AddFolder(state.objects, first, dcim, "100KRVN");
  for (int i = 0; i < state.config.sample_images; ++i) {
    state.captures++;
    AddImage(state, first, state.capture_folder, state.captures, "20240131T153000");
  }
  // The other storages get a top folder but no images.
  for (size_t i = 1; i < ids.size(); ++i) AddFolder(state.objects, ids[i], 0, "DCIM");
  // A size of 0 switches the large object off, and the folders and images above remain.
  if (state.config.big_object_bytes == 0) return 0;
  ObjectInfo big;
  big.storage_id = first;
  big.format = ptp::fmt::Undefined;
  big.parent = state.capture_folder;
  big.filename = "BULK0001.BIN";
  big.capture_date = big.modification_date = "20240131T153000";
  return state.objects.add(std::move(big), std::make_shared<PatternBytes>(state.config.big_object_bytes));
}

uint32_t AddCapturedImage(CameraState& state, uint32_t storage_id) {
  state.captures++;
  // The capture folder may have been deleted or may lie on another storage; the image then goes to
  // the root of the requested storage.
  const uint32_t parent = state.objects.find(state.capture_folder) &&
                                  state.objects.find(state.capture_folder)->info.storage_id == storage_id
                              ? state.capture_folder
                              : 0;
  return AddImage(state, storage_id, parent, state.captures, DateText(port::clock().wall_time()));
}

}  // namespace sim
