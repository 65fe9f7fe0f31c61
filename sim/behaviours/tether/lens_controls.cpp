/*
 * Gives a simulated camera a lens that zooms in steps and a focus limiter. AddLensControls puts
 * the properties and their starting values into the configuration; InstallLensControls then hooks
 * handlers onto the running camera. The handlers meet in the camera state: the held drive value
 * decides which way the zoom position steps, and the indicator's text carries the limiter ends A
 * and B from one call to the next. A handler that looks up another property leaves that part out
 * when the property is absent.
 */
#include "sim/tether/lens_controls.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "sim/settings/settings_model.h"
#include "sim/tether/camera_controls.h"
#include "sim/tether/tether_camera.h"

namespace sim::tether {
namespace {

using T = ptp::DataType;
constexpr int64_t kLimiterStatusReady = 1;
// Modes 3 and 4 limit to fixed spans of the focus range.
constexpr int64_t kNearSpan[] = {0, 300}, kFarSpan[] = {600, 1000};

// A property that is absent or does not hold an integer reads as 0, which DriveDirection takes as
// no drive.
int64_t IntOf(CameraState& state, uint16_t code) {
  const PropertyModel* p = state.properties.find(code);
  const int64_t* v = p ? std::get_if<int64_t>(&p->current) : nullptr;
  return v ? *v : 0;
}

// The comma-separated numbers of a text, as many as parse.
std::vector<int64_t> Numbers(const std::string& text) {
  // "1,2," gives {1, 2}: the comma after the 2 moves the scan to the end, so no empty third number
  // appears. An empty piece or a letter where a number should start ends the scan and keeps what
  // came before.
  std::vector<int64_t> out;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    int64_t v = 0;
    const auto [next, ec] = std::from_chars(at, end, v);
    if (ec != std::errc()) break;
    out.push_back(v);
    at = next < end && *next == ',' ? next + 1 : end;
  }
  return out;
}

// No comma follows the last value: {400, 700} becomes "400,700", and an empty list becomes an
// empty text.
std::string Joined(const std::vector<int64_t>& values) {
  std::string out;
  for (int64_t v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
  return out;
}

std::string FocalText(int64_t position) {
  // Positions count from 1 and the table from 0. The clamp comes before the subtraction, so
  // position 0 gives index 0, the wide end, and does not wrap round to a huge index.
  const auto at = static_cast<size_t>(std::clamp<int64_t>(position, 1, kLensZoomPositions) - 1);
  return std::to_string(kFocalLengthAt[at]) + "," + std::to_string(Focal35At(kFocalLengthAt[at]));
}

// The limiter ends A and B the indicator carries (fields 4 and 5).
std::pair<int64_t, int64_t> LimiterEnds(CameraState& state) {
  const PropertyModel* p = state.properties.find(kFocusLimiterIndicator);
  const std::string* text = p ? std::get_if<std::string>(&p->current) : nullptr;
  const std::vector<int64_t> fields = text ? Numbers(*text) : std::vector<int64_t>{};
  // The text has six fields, and indexes 3 and 4 hold the ends: with A at 400 and B at 700 the
  // pair is {400, 700}. A text of fewer than five numbers gives {0, 0}.
  return fields.size() >= 5 ? std::pair{fields[3], fields[4]} : std::pair{int64_t{0}, int64_t{0}};
}

// The field order is a contract with LimiterEnds, which reads A and B back from the fourth and
// fifth places. Move a field here and the ends are lost at the next update.
std::string IndicatorText(int64_t focus, int64_t a, int64_t b) {
  return Joined({focus, focus - kFocusLimiterDepth, focus + kFocusLimiterDepth, a, b, kLimiterStatusReady});
}

// The first range is sorted because B may stand nearer than A: ends 700 and 400 still give
// "400,700". The sorting loses which end is which, so A and B are read back from the indicator
// instead.
std::vector<uint8_t> RangesFor(int64_t a, int64_t b) {
  return settings::PtpStringList({Joined({std::min(a, b), std::max(a, b)}), Joined({kNearSpan[0], kNearSpan[1]}),
                                  Joined({kFarSpan[0], kFarSpan[1]})});
}

// The drive the lens follows: +1 toward tele, -1 toward wide, 0 none.
int DriveDirection(CameraState& state) {
  // The low byte says whether the lens is driven, the part above it which way: 0x0101 gives +1,
  // 0x0201 gives -1, and 0x0100 gives 0 because its low byte is zero.
  const int64_t drive = IntOf(state, kPowerZoomDrive);
  if ((drive & 0xFF) == 0) return 0;
  return (drive >> 8) == 1 ? 1 : -1;
}

// Moves the lens one position its drive's way; true when it moved.
bool StepLens(CameraState& state, int direction) {
  PropertyModel* position = state.properties.find(kLensZoomPosition);
  const int64_t* at = position ? std::get_if<int64_t>(&position->current) : nullptr;
  if (!at || direction == 0) return false;
  // At either end of the travel the clamp gives back the same position, so the result is false and
  // the callers report no change. The event is left to the caller.
  const int64_t next = std::clamp<int64_t>(*at + direction, 1, kLensZoomPositions);
  if (next == *at) return false;
  position->current = next;
  return true;
}

}  // namespace

void AddLensControls(CameraConfig& config) {
  auto& p = config.properties;
  // The lens starts at position 3, between the ends, while the position asked below starts at 1,
  // to agree with the focal lengths of FocalText(1).
  ReplaceProperty(p, PropertyModel::Integer(kLensZoomPosition, T::UInt16, true, 3)
                         .Range(int64_t{1}, int64_t{kLensZoomPositions}, int64_t{1}));
  // The lens's positions are listed; any position is answered, one of a lens without power zoom (0)
  // with the wide end.
  std::vector<PropValue> positions;
  for (int64_t i = 1; i <= kLensZoomPositions; ++i) positions.emplace_back(i);
  ReplaceProperty(
      p,
      PropertyModel::Integer(kZoomPositionAsked, T::UInt16, true, 1).Enumeration(std::move(positions)).TakesUnlisted());
  ReplaceProperty(p, PropertyModel::Text(kFocalLengths, false, FocalText(1)));
  ReplaceProperty(p,
                  PropertyModel::Text(kFocusLimiterPos, true, "1,2,")
                      .Enumeration({std::string("1,2,"), std::string("2,2,"), std::string("1,3,"), std::string("2,4,")})
                      .TakesUnlisted());
  // The indicator and the ranges start from the same ends, so they agree before the first end is
  // set: fields four and five are 400 and 700, and the first range is "400,700".
  constexpr int64_t kFocus = 500, kA = 400, kB = 700;
  ReplaceProperty(p, PropertyModel::Text(kFocusLimiterIndicator, false, IndicatorText(kFocus, kA, kB)));
  ReplaceProperty(p, PropertyModel::Raw(kFocusLimiterRanges, false, RangesFor(kA, kB)));
  ReplaceProperty(p, PropertyModel::Integer(kFocusLimiterMode, T::UInt16, true, 1)
                         .Enumeration({int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4}}));
  ReplaceProperty(p, PropertyModel::Integer(kFocusScaleUnit, T::UInt16, true, kScaleMetres)
                         .Enumeration({int64_t{kScaleMetres}, int64_t{kScaleFeet}}));
  for (uint16_t code : kCommandDialStatus)
    ReplaceProperty(p, PropertyModel::Integer(code, T::UInt16, false, 0).Enumeration({int64_t{0}, int64_t{1}}));
}

void InstallLensControls(Camera& camera, std::function<void(uint16_t, uint32_t)> announce) {
  // Called after the position has changed, since it announces the value then held. It is copied
  // into the handlers, so they keep their own announce after this function returns; an empty
  // announce is skipped.
  const auto moved = [announce](CameraState& state) {
    state.post_event(ptp::ev::DevicePropChanged, {kLensZoomPosition});
    if (announce) announce(kLensZoomPosition, static_cast<uint32_t>(IntOf(state, kLensZoomPosition)));
  };
  // A drive starts the lens moving; the stop ends the drive where the lens stands.
  camera.set_property_behaviour(kPowerZoomDrive, PropertyBehaviour{[moved](CameraState& state, PropertyModel&, PropValue& v) -> uint16_t {
                                  const int64_t* drive = std::get_if<int64_t>(&v);
                                  // The direction comes from the value being written, not from the
                                  // drive held in the state. The test must match DriveDirection,
                                  // or the first step and the later ones would go different ways.
                                  if (drive && (*drive & 0xFF) != 0 && StepLens(state, (*drive >> 8) == 1 ? 1 : -1))
                                    moved(state);
                                  return ptp::rc::OK;
                                },
                                                                  nullptr});
  camera.set_property_behaviour(kPowerZoomStop, PropertyBehaviour{[](CameraState& state, PropertyModel&, PropValue&) -> uint16_t {
                                  // With the drive at 0, DriveDirection gives 0 and StepLens
                                  // leaves the position alone, so the lens keeps its place.
                                  if (PropertyModel* drive = state.properties.find(kPowerZoomDrive)) drive->current = int64_t{0};
                                  return ptp::rc::OK;
                                },
                                                                 nullptr});
  camera.set_property_behaviour(kLensZoomPosition, PropertyBehaviour{[](CameraState& state, PropertyModel&, PropValue&) -> uint16_t {
                                  // A position written ends a drive: the lens goes there and stays.
                                  if (PropertyModel* drive = state.properties.find(kPowerZoomDrive)) drive->current = int64_t{0};
                                  return ptp::rc::OK;
                                },
                                                                    [moved](CameraState& state, PropertyModel&) {
                                                                      // Each run moves the lens one position at most, in
                                                                      // the direction of the held drive. Driven toward
                                                                      // tele from 3 it goes to 4, then on by one a run
                                                                      // until the last position, where the events stop
                                                                      // too.
                                                                      if (StepLens(state, DriveDirection(state))) moved(state);
                                                                    }});
  // The lens queries answer for the position asked.
  camera.set_property_behaviour(kZoomPositionAsked, PropertyBehaviour{[](CameraState& state, PropertyModel&, PropValue& v) -> uint16_t {
                                  if (PropertyModel* focal = state.properties.find(kFocalLengths))
                                    focal->current = FocalText(std::get<int64_t>(v));
                                  return ptp::rc::OK;
                                },
                                                                      nullptr});
  // The indicator follows the focus position.
  camera.set_property_behaviour(kFocusLimiterIndicator, PropertyBehaviour{nullptr, [](CameraState& state, PropertyModel& p) {
                                  // The ends are taken from the old text before it is overwritten,
                                  // then written back beside the new focus. With the ends at 400
                                  // and 700, a focus of 250 changes the first three fields and
                                  // leaves those two.
                                  const auto [a, b] = LimiterEnds(state);
                                  p.current = IndicatorText(IntOf(state, kFocusPosition), a, b);
                                }});
  // An end is set where the focus stands; the range of mode 2 runs between the two ends.
  camera.set_property_behaviour(kFocusLimiterPos, PropertyBehaviour{[](CameraState& state, PropertyModel&, PropValue& v) -> uint16_t {
                                  const std::string* text = std::get_if<std::string>(&v);
                                  const std::vector<int64_t> fields = text ? Numbers(*text) : std::vector<int64_t>{};
                                  // The first number picks the end, 1 for A and 2 for B, and a
                                  // second must be present. The check comes before the first
                                  // change, so a refused text such as "3,1," leaves the indicator
                                  // and ranges as they were.
                                  if (fields.size() < 2 || (fields[0] != 1 && fields[0] != 2))
                                    return ptp::rc::InvalidDevicePropValue;
                                  auto [a, b] = LimiterEnds(state);
                                  const int64_t focus = IntOf(state, kFocusPosition);
                                  (fields[0] == 1 ? a : b) = focus;
                                  // Both texts are rebuilt from the same pair so that they stay in
                                  // step. From ends 400 and 700 with the focus at 250, "2,4,"
                                  // makes B 250: the indicator carries 400 then 250, and the first
                                  // range reads "250,400".
                                  if (PropertyModel* indicator = state.properties.find(kFocusLimiterIndicator))
                                    indicator->current = IndicatorText(focus, a, b);
                                  if (PropertyModel* ranges = state.properties.find(kFocusLimiterRanges))
                                    ranges->current = RangesFor(a, b);
                                  return ptp::rc::OK;
                                },
                                                                    nullptr});
}

}  // namespace sim::tether
