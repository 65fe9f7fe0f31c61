#pragma once
// Where the image-quality cell's rows go. The upper rows (image size to colour/monochrome, and the
// classic dynamic-range pair) keep fixed frames; every row from the dynamic-range group down hangs
// by its bottom edge from a reference element above it, so the rows below a group move with the
// layout in force (tone-mapping or classic dynamic range, AI or classic noise reduction). The 224
// handles are the width, height, leading and bottom edges of the 56 placed elements; frames are in
// the cell's coordinates, y downwards (a positive distance puts an element lower).
#include <QRectF>
#include <map>
#include <string>
#include <vector>

struct ImageQualityLayoutHandle {
  enum class Edge { kWidth, kHeight, kLeading, kBottom };
  std::string name;       // the element's name with WidthConstraint, HeightConstraint, ...
  std::string element;
  Edge edge;
  double constant;        // the size, the inset, or the distance below the reference's bottom
  std::string reference;  // for a bottom edge: the element it hangs from
};

// The handles of one layout, in the collecting order (all widths, then heights, leadings and
// bottoms, each over the 56 elements); elements the layout does not place have none.
std::vector<ImageQualityLayoutHandle> ImageQualityLayoutHandles(bool toneMapping, bool aiNoiseReduction);

// The frame of every element of the layout, the 20 fixed views included, by name.
std::map<std::string, QRectF> ImageQualityFrames(bool toneMapping, bool aiNoiseReduction);
