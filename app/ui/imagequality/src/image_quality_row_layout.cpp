/*
 * Computes where the views of the image-quality cell go for each combination of the tone-mapping
 * and AI noise-reduction layouts. A fixed table gives the upper rows, and a chain of placed
 * elements hangs below them, each positioned from the bottom edge of an earlier one. The same
 * chain also yields a list of named constraint handles. Names are the links between the parts, so
 * a reference has to match a name that is already placed.
 */
#include "imagequality/image_quality_row_layout.h"

#include <array>

namespace {

// One link of the chain. The vertical position is relative to the reference's bottom edge, while
// the leading inset is absolute within the cell.
struct Placed {
  const char* name;
  double width, height, leading;
  const char* reference;
  double below;  // the bottom edge's distance below the reference's bottom edge
};

// Separators run the cell's width, labels and titles sit at the left, pop-ups at the right.
constexpr double kLineWidth = 320, kLineHeight = 1;
// A pop-up ends 4 points below its label in a single row, because both hang from the separator: 26
// against 22. Group members hang from the title instead, which is why their first pop-up usually
// uses 32, the pitch of 28 plus the same 4.
constexpr double kLabelWidth = 152, kMemberLabelWidth = 137, kLabelHeight = 17, kLabelInset = 2, kMemberInset = 17;
constexpr double kPopUpWidth = 156, kPopUpHeight = 26, kPopUpInset = 159;
constexpr double kLineBelowLabel = 6, kLabelBelowLine = 22, kPopUpBelowLine = 26, kMemberPitch = 28;
// The fixed upper rows, 28 points apart: a label's bottom 24 below the row's top, its pop-up's 28.
constexpr double kRowPitch = 28, kFirstLabelBottom = 24, kFirstPopUpBottom = 28;

// The 56 placed elements in their handle order: pop-ups, labels, separators.
constexpr std::array<const char*, 56> kHandleOrder = {
    "popBtnDynamicRangeForLTM", "popBtnLocalToneMapping", "popBtnDRangePriorityEx", "popBtnGrainEffect",
    "popBtnGrainEffectSize", "popBtnColorChromeEffect", "popBtnBlueEffect", "popBtnShoothSkinEffect",
    "popBtnHighlightTone", "popBtnShadowTone", "popBtnColor", "popBtnSharpNess", "popBtnNoiseReduction",
    "popBtnAIAssist", "popBtnAIAssistLevel", "popBtnPortraitEnhancer", "popBtnClarity", "popBtnLongExposureNR",
    "popBtnColorSpace", "lblDynamicRangeSetting", "lblDynamicRangeForLTM", "lblLocalToneMapping",
    "lblDRangePriorityEx", "lblGrainEffect", "lblGrainEffectStrenth", "lblGrainEffectSize", "lblColorChromeEffect",
    "lblBlueEffect", "lblSmoothSkinEffect", "lblHighlightTone", "lblShadowTone", "lblColor", "lblSharpNess",
    "lblNoiseReduction", "lblAINR", "lblAIAssist", "lblAIAssistLevel", "lblPortraitEnhancer", "lblClarity",
    "lblLongExposureNR", "lblColorSpace", "lineDynamicRangeSetting", "lineGrainEffect", "lineColorChromeEffect",
    "lineBlueEffect", "lineSmoothSkinEffect", "lineHighlightTone", "lineShadowTone", "lineColor", "lineSharpNess",
    "lineNoiseReduction", "lineAINR", "linePortraitEnhancer", "lineClarity", "lineLongExposureNR", "lineColorSpace"};

// The elements the layout places, in the order the pass makes them; each reference comes first.
std::vector<Placed> PlacedElements(bool tone, bool ai) {
  // Order matters here: ImageQualityFrames looks up each reference while it walks this list, so an
  // element pushed before its reference would make the lookup throw.
  std::vector<Placed> e;
  auto line = [&](const char* name, const char* above) {
    e.push_back({name, kLineWidth, kLineHeight, 0, above, kLineBelowLabel});
  };
  auto title = [&](const char* name, const char* separator) {
    e.push_back({name, kLabelWidth, kLabelHeight, kLabelInset, separator, kLabelBelowLine});
  };
  auto member = [&](const char* name, const char* above, double width) {
    e.push_back({name, width, kLabelHeight, kMemberInset, above, kMemberPitch});
  };
  auto popUp = [&](const char* name, const char* reference, double below) {
    e.push_back({name, kPopUpWidth, kPopUpHeight, kPopUpInset, reference, below});
  };
  // A single row adds 28 points to the chain, 6 to the separator and 22 more to the label. The
  // next row hangs from the label, not from the lower pop-up.
  auto single = [&](const char* separator, const char* label, const char* pop, const char* above) {
    line(separator, above);
    title(label, separator);
    popUp(pop, separator, kPopUpBelowLine);
  };
  // With tone mapping the group hangs straight from the colour/monochrome label and takes the
  // place of the two classic range rows. Its last label ends at 304, where the classic rows end at
  // 248, so everything from the grain group down sits 56 points lower.
  if (tone) {
    line("lineDynamicRangeSetting", "lblColorMonochrome");
    title("lblDynamicRangeSetting", "lineDynamicRangeSetting");
    member("lblDynamicRangeForLTM", "lblDynamicRangeSetting", kMemberLabelWidth);
    popUp("popBtnDynamicRangeForLTM", "lblDynamicRangeSetting", 32);
    member("lblLocalToneMapping", "lblDynamicRangeForLTM", kMemberLabelWidth);
    popUp("popBtnLocalToneMapping", "popBtnDynamicRangeForLTM", kMemberPitch);
    member("lblDRangePriorityEx", "lblLocalToneMapping", kMemberLabelWidth);
    popUp("popBtnDRangePriorityEx", "popBtnLocalToneMapping", kMemberPitch);
  }
  // The reference has to be the last label of whichever range block is in use, since the other
  // block's labels are hidden or have no frame.
  line("lineGrainEffect", tone ? "lblDRangePriorityEx" : "lblWideDynamicRange");
  title("lblGrainEffect", "lineGrainEffect");
  member("lblGrainEffectStrenth", "lblGrainEffect", kMemberLabelWidth);
  popUp("popBtnGrainEffect", "lblGrainEffect", 32);
  member("lblGrainEffectSize", "lblGrainEffectStrenth", kMemberLabelWidth);
  popUp("popBtnGrainEffectSize", "popBtnGrainEffect", kMemberPitch);
  single("lineColorChromeEffect", "lblColorChromeEffect", "popBtnColorChromeEffect", "lblGrainEffectSize");
  single("lineBlueEffect", "lblBlueEffect", "popBtnBlueEffect", "lblColorChromeEffect");
  single("lineSmoothSkinEffect", "lblSmoothSkinEffect", "popBtnShoothSkinEffect", "lblBlueEffect");
  single("lineHighlightTone", "lblHighlightTone", "popBtnHighlightTone", "lblSmoothSkinEffect");
  single("lineShadowTone", "lblShadowTone", "popBtnShadowTone", "lblHighlightTone");
  single("lineColor", "lblColor", "popBtnColor", "lblShadowTone");
  single("lineSharpNess", "lblSharpNess", "popBtnSharpNess", "lblColor");
  if (ai) {
    line("lineAINR", "lblSharpNess");
    title("lblAINR", "lineAINR");
    // The AI group's members are as wide as a title; its first pop-up sits level with its label.
    member("lblAIAssistLevel", "lblAINR", kLabelWidth);
    popUp("popBtnAIAssistLevel", "lblAINR", kMemberPitch);
    member("lblAIAssist", "lblAIAssistLevel", kLabelWidth);
    // The previous pop-up is level with its own label, so 32 rather than 28 puts this one back at
    // 4 points below its label.
    popUp("popBtnAIAssist", "popBtnAIAssistLevel", 32);
  } else {
    single("lineNoiseReduction", "lblNoiseReduction", "popBtnNoiseReduction", "lblSharpNess");
  }
  // The row above differs by layout, so the chain picks up from the last label of the noise block
  // that was placed.
  single("linePortraitEnhancer", "lblPortraitEnhancer", "popBtnPortraitEnhancer", ai ? "lblAIAssist" : "lblNoiseReduction");
  single("lineClarity", "lblClarity", "popBtnClarity", "lblPortraitEnhancer");
  single("lineLongExposureNR", "lblLongExposureNR", "popBtnLongExposureNR", "lblClarity");
  single("lineColorSpace", "lblColorSpace", "popBtnColorSpace", "lblLongExposureNR");
  return e;
}

// Takes the bottom edge and works back to the top, as the layout is stated in bottom edges with y
// growing downwards. A label with bottom 24 and height 17 gets y 7.
QRectF Frame(double leading, double bottom, double width, double height) {
  return {leading, bottom - height, width, height};
}

// Our layout of the 20 views the cell places alone.
std::map<std::string, QRectF> FixedFrames() {
  std::map<std::string, QRectF> f;
  const char* const rows[][2] = {{"lblImageSize", "popBtnImageSize"},           {"lblImageQuality", "popBtnImageQuality"},
                                 {"lblImageFormat", "popBtnImageFormat"},       {"lblRAWCompression", "popBtnRAWCompression"},
                                 {"lblFilmSimulation", "popBtnFilmSimulation"}, {"lblBlackImageTone", "popBtnBlackImageTone"},
                                 {"lblColorMonochrome", "popBtnColorMonochrome"}};
  // Seven rows at a pitch of 28 take the label bottom from 24 to 192 and the pop-up bottom from 28
  // to 196.
  double labelBottom = kFirstLabelBottom, popUpBottom = kFirstPopUpBottom;
  for (const auto& row : rows) {
    f[row[0]] = Frame(kLabelInset, labelBottom, kLabelWidth, kLabelHeight);
    f[row[1]] = Frame(kPopUpInset, popUpBottom, kPopUpWidth, kPopUpHeight);
    labelBottom += kRowPitch;
    popUpBottom += kRowPitch;
  }
  // The classic dynamic-range rows, as single rows below the colour/monochrome row.
  double above = f["lblColorMonochrome"].bottom();
  // Starting from 192, the first separator's bottom is at 198, its label's at 220 and its pop-up's
  // at 224. The second row starts from 220 and ends its label at 248. These frames are made in
  // both layouts, even when the cell hides the views.
  for (const auto& row : {std::array<const char*, 3>{"lineDynamicRange", "lblDynamicRange", "popBtnDynamicRange"},
                          std::array<const char*, 3>{"lineWideDynamicRange", "lblWideDynamicRange", "popBtnWideDynamicRange"}}) {
    const double separator = above + kLineBelowLabel;
    f[row[0]] = Frame(0, separator, kLineWidth, kLineHeight);
    f[row[1]] = Frame(kLabelInset, separator + kLabelBelowLine, kLabelWidth, kLabelHeight);
    f[row[2]] = Frame(kPopUpInset, separator + kPopUpBelowLine, kPopUpWidth, kPopUpHeight);
    above = f[row[1]].bottom();
  }
  return f;
}

std::string HandleStem(const std::string& element) {
  // The smooth-skin pop-up's handles are named after the setting, not after its outlet.
  return element == "popBtnShoothSkinEffect" ? "popBtnSmoothSkinEffect" : element;
}

}  // namespace

// Handles come out grouped by edge first and then in kHandleOrder, not in chain order. Names the
// chosen layout does not place are skipped, so the plain layout gives 42 elements and 168 handles,
// and both options together give 53 and 212.
std::vector<ImageQualityLayoutHandle> ImageQualityLayoutHandles(bool toneMapping, bool aiNoiseReduction) {
  using Edge = ImageQualityLayoutHandle::Edge;
  const std::vector<Placed> placed = PlacedElements(toneMapping, aiNoiseReduction);
  std::vector<ImageQualityLayoutHandle> handles;
  const std::pair<Edge, const char*> edges[] = {{Edge::kWidth, "WidthConstraint"},
                                                {Edge::kHeight, "HeightConstraint"},
                                                {Edge::kLeading, "LeadingConstraint"},
                                                {Edge::kBottom, "BottomConstraint"}};
  for (const auto& [edge, suffix] : edges) {
    for (const char* name : kHandleOrder) {
      for (const Placed& p : placed) {
        // Building a std::string makes this compare the text; comparing the two pointers would
        // not.
        if (std::string(p.name) != name) continue;
        const double constant = edge == Edge::kWidth    ? p.width
                                : edge == Edge::kHeight ? p.height
                                : edge == Edge::kLeading ? p.leading
                                                         : p.below;
        // Only the bottom handle names a reference, because the other three constants do not
        // depend on another element. The stem differs from the element name for the smooth-skin
        // pop-up alone.
        handles.push_back({HandleStem(name) + suffix, name, edge, constant, edge == Edge::kBottom ? p.reference : ""});
      }
    }
  }
  return handles;
}

std::map<std::string, QRectF> ImageQualityFrames(bool toneMapping, bool aiNoiseReduction) {
  std::map<std::string, QRectF> frames = FixedFrames();
  // Each frame is stored before the next element is handled, which lets a later element hang from
  // it. The at() call throws on an unknown reference instead of quietly placing the element from
  // an empty rectangle.
  for (const Placed& p : PlacedElements(toneMapping, aiNoiseReduction))
    frames[p.name] = Frame(p.leading, frames.at(p.reference).bottom() + p.below, p.width, p.height);
  return frames;
}
