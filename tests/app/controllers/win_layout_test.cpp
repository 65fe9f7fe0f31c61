// The camera-operation column's geometry: size classes from the thresholds, items placed by their
// cells, the 4:3 display item, pane heights.
#include <gtest/gtest.h>

#include "controllers/win_layout.h"

namespace {

struct Rect {
  long x, y, w, h;
  bool operator==(const Rect&) const = default;
};
Rect RectOf(const KVTWinProperty& p) { return {p.x(), p.y(), p.width(), p.height()}; }

TEST(WinLayout, SizeClassFromWidthAndSize) {
  KVTWinPane pane;
  pane.SetWide(1020);
  pane.SetNarrow(524);
  const std::pair<unsigned long, int> widths[] = {{1020, kSizeWide}, {2000, kSizeWide}, {1019, kSizeMiddle},
                                                  {525, kSizeMiddle}, {524, kSizeNarrow}, {0, kSizeNarrow}};
  for (const auto& [w, k] : widths) {
    pane.WidthCenge(w);
    EXPECT_EQ(pane.sizeClass(), k) << w;
  }
  pane.SetWideSize(1020, 700);
  pane.SetNarrowSize(524, 300);
  pane.SizeCenge(1100, 600);
  EXPECT_EQ(pane.sizeClass(), kSizeMiddle) << "wide width, height below the wide height";
  pane.SizeCenge(1100, 300);
  EXPECT_EQ(pane.sizeClass(), kSizeNarrow);
  pane.SizeCenge(1100, 700);
  EXPECT_EQ(pane.sizeClass(), kSizeWide);
}

TEST(WinLayout, DisplayItemFitsFourThirdsInThePane) {
  const struct {
    long pw, ph;
    int sizeClass;
    Rect expected;
  } rows[] = {
      {1024, 768, kSizeWide, {40, 30, 944, 708}},
      {300, 200, kSizeNarrow, {57, 30, 186, 140}},
      {1024, 300, kSizeWide, {352, 30, 320, 240}},
      {200, 1000, kSizeMiddle, {20, 440, 160, 120}},
  };
  for (const auto& r : rows) {
    auto* pane = new KVTWinScreenDisplayPane();
    pane->SetSize(r.pw, r.ph);
    pane->SetWide(r.sizeClass == kSizeWide ? 0 : 100000);
    pane->SetNarrow(r.sizeClass == kSizeNarrow ? 100000 : 0);
    auto* item = new KVTWinScreenDisplayItem();
    item->SetPane(pane);
    pane->RegisterObject(item, 1);
    pane->WidthCenge(static_cast<unsigned long>(r.pw));
    EXPECT_EQ(RectOf(*item), r.expected) << r.pw << "x" << r.ph;
    pane->UnRegisterObject(item);  // break the circle
    item->Release();
    pane->Release();
  }
}

TEST(WinLayout, ControlItemsFollowTheirCells) {
  auto* pane = new KVTWinScreenControlPane();
  pane->SetSize(400, 300);
  pane->SetMargin(10, 5, 20, 0);
  pane->SetWide(0);
  struct Spec {
    int row, anchor, column;
    long w, h;
  };
  const Spec specs[] = {
      {0, kAnchorLeft, 0, 100, 30},   // corner, left
      {1, kAnchorLeft, 0, 100, 40},   // below it
      {1, kAnchorLeft, 1, 50, 40},    // right of the one below
      {0, kAnchorRight, 0, 60, 30},   // corner, right
      {0, kAnchorRight, 1, 70, 30},   // left of the right corner
      {2, kAnchorLeft, 1, 50, 20},    // under its column's item above
      {4, kAnchorLeft, 3, 10, 10},    // no reference: stays
  };
  std::vector<KVTWinScreenControlItem*> items;
  for (const Spec& s : specs) {
    auto* item = new KVTWinScreenControlItem();
    item->SetSize(s.w, s.h);
    item->SetMargin(2, 3, 4, 1);
    item->SetAlignWide(s.row, s.anchor, s.column);
    item->SetPos(-1, -1);
    item->SetPane(pane);
    pane->RegisterObject(item, 0);
    items.push_back(item);
  }
  pane->WidthCenge(400);
  const Rect expected[] = {
      {12, 8, 100, 30},            // x = ml + P.ml, y = mt + P.mt
      {12, 8 + 30 + 1 + 3, 100, 40},
      {12 + 100 + 4 + 2, 42, 50, 40},
      {400 - (20 + 4 + 60), 8, 60, 30},
      {316 - (2 + 4 + 70), 8, 70, 30},
      {118, 42 + 40 + 1 + 3, 50, 20},
      {-1, -1, 10, 10},
  };
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(RectOf(*items[i]), expected[i]) << i;
  // Height: margins of the pane and the left-anchored items of column 0.
  EXPECT_EQ(pane->GetHeight(), 5 + 0 + (30 + 3 + 1) + (40 + 3 + 1));

  // A centred corner item wider than its pane keeps its old x.
  auto* wide = new KVTWinShootControlItem();
  auto* shoot = new KVTWinShootControlPane();
  shoot->SetSize(100, 100);
  wide->SetSize(200, 50);
  wide->SetPos(7, 7);
  wide->SetAlignWide(0, kAnchorCentre, 0);
  wide->SetPane(shoot);
  shoot->RegisterObject(wide, 0);
  shoot->WidthCenge(100);
  EXPECT_EQ(RectOf(*wide), (Rect{7, 15, 200, 50})) << "shoot-control items sit 15 from the top";

  // Registered without a reference of the pane's own: unregistering releases the creator's.
  for (auto* item : items) pane->UnRegisterObject(item);
  pane->Release();
  shoot->UnRegisterObject(wide);
  shoot->Release();
}

}  // namespace
