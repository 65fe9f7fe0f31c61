/*
 * Lays out windows as panes with child items and saves window geometry through the property
 * register. A pane turns its new size into one of three size classes and calls Update on its
 * children with it. Each item looks up its row, column and anchor for that class and computes its
 * position from the pane and from siblings already placed. A position that can't be worked out
 * stays as it was.
 */
#include "controllers/win_layout.h"

#include <algorithm>

// --- saved fields ---------------------------------------------------------------------------

void KVTWinProperty::PropertyRegisterSetList() {
  // The names are the keys in the stored dictionary, so renaming one loses its saved value. The
  // sizes must be at least 8 for kPropInt64 and 4 for kPropInt32, or the register skips the field.
  PropertyRegisterAdd(kPropBool, "m_bMaximize", &m_bMaximize, 1);
  PropertyRegisterAdd(kPropInt64, "m_X", &m_X, 8);
  PropertyRegisterAdd(kPropInt64, "m_Y", &m_Y, 8);
  PropertyRegisterAdd(kPropInt64, "m_Width", &m_Width, 8);
  PropertyRegisterAdd(kPropInt64, "m_Height", &m_Height, 8);
  PropertyRegisterAdd(kPropInt64, "m_Display_X", &m_Display_X, 8);
  PropertyRegisterAdd(kPropInt64, "m_Display_Y", &m_Display_Y, 8);
  PropertyRegisterAdd(kPropInt64, "m_Display_Width", &m_Display_Width, 8);
  PropertyRegisterAdd(kPropInt64, "m_Display_Height", &m_Display_Height, 8);
  PropertyRegisterAdd(kPropInt32, "m_DisplayID", &m_DisplayID, 4);
  PropertyRegisterAdd(kPropInt32, "m_DisplayVenderNumber", &m_DisplayVenderNumber, 4);
}

void KVTWinProperty::PropertyRegisterSave(int key) {
  // Init comes first because it empties the list; otherwise each save or restore would add the
  // same fields again.
  m_Register.Init(key);
  PropertyRegisterSetList();
  m_Register.Save();
}

void KVTWinProperty::PropertyRegisterRestore(int key) {
  m_Register.Init(key);
  PropertyRegisterSetList();
  m_Register.Restore();
}

// --- panes ----------------------------------------------------------------------------------

KVTWinPane::~KVTWinPane() {
  // The pane owns one reference for each entry in its list and gives it back here.
  for (KVTWinObject& o : m_Children) o.child->Release();
}

void KVTWinPane::RegisterObject(KVTWinProperty* child, signed char addRef) {
  if (child == nullptr) return;
  // With addRef 1 the pane takes a reference of its own; with any other value it takes over the
  // caller's, which the caller must not release again.
  if (addRef == 1) child->AddRef();
  m_Children.push_back({child});
}

void KVTWinPane::UnRegisterObject(KVTWinProperty* child) {
  auto it = std::find_if(m_Children.begin(), m_Children.end(), [&](const KVTWinObject& o) { return o.child == child; });
  if (it == m_Children.end()) return;
  // The entry goes before the release, since the release may destroy the child. One call removes
  // one entry, so a child registered twice needs two.
  m_Children.erase(it);
  child->Release();
}

void KVTWinPane::PlaceChildren() {
  // Twice, so an item placed relative to a later sibling sees that sibling's new rectangle.
  for (int pass = 0; pass < 2; ++pass)
    for (KVTWinObject& o : m_Children) o.child->Update(m_SizeClass);
}

void KVTWinPane::WidthCenge(unsigned long width) {
  // The wide limit is inclusive and the narrow one too: with limits 1000 and 600, a width of 1000
  // is wide, 601 is middle and 600 is narrow.
  m_SizeClass = width >= m_Wide[0] ? kSizeWide : width > m_Narrow[0] ? kSizeMiddle : kSizeNarrow;
  PlaceChildren();
}

void KVTWinPane::SizeCenge(unsigned long width, unsigned long height) {
  // Both dimensions must reach a class, so a pane that is wide enough but too low drops to a
  // smaller one.
  if (width >= m_Wide[0] && height >= m_Wide[1])
    m_SizeClass = kSizeWide;
  else if (width > m_Narrow[0] && height > m_Narrow[1])
    m_SizeClass = kSizeMiddle;
  else
    m_SizeClass = kSizeNarrow;
  PlaceChildren();
}

int KVTWinPane::HeightOf(bool (*counted)(const KVTWinCell&)) const {
  // Before a valid class is set there is no cell to look up, and the height is 0.
  if (m_SizeClass < kSizeWide || m_SizeClass > kSizeNarrow) return 0;
  long sum = marginTop() + marginBottom();
  for (const KVTWinObject& o : m_Children)
    if (counted(o.child->Cell(m_SizeClass))) sum += o.child->height() + o.child->marginTop() + o.child->marginBottom();
  return static_cast<int>(sum);
}

int KVTWinScreenControlPane::GetHeight() const {
  // Counts the left-anchored first column, one stack of items; items beside them add no height.
  return HeightOf([](const KVTWinCell& c) { return c.anchor == kAnchorLeft && c.column == 0; });
}
int KVTWinShootControlPane::GetHeight() const {
  return HeightOf([](const KVTWinCell& c) { return c.anchor == kAnchorCentre && c.column == 0; });
}
int KVTWinScreenDisplayPane::GetHeight() const {
  // Every child counts, whatever its cell, so items placed side by side are added up as well.
  return HeightOf([](const KVTWinCell&) { return true; });
}

// --- control items --------------------------------------------------------------------------

namespace {

// The first child of the pane whose cell in this class passes the test.
const KVTWinProperty* FindSibling(const KVTWinPane& pane, int k, bool (*match)(const KVTWinCell&, const KVTWinCell&),
                                  const KVTWinCell& mine) {
  // Registration order decides when several siblings match.
  for (const KVTWinObject& o : pane.children())
    if (match(o.child->Cell(k), mine)) return o.child;
  return nullptr;
}

// Places a screen-control or shoot-control item; centredY says where a centred corner item goes.
void PlaceControlItem(KVTWinProperty& item, long& x, long& y, const KVTWinPane& p, int k,
                      long (*centredY)(const KVTWinPane&, const KVTWinProperty&)) {
  const KVTWinCell& cell = item.Cell(k);
  const long w = item.width();
  // A pane 500 wide with right margin 10 and an item 80 wide with right margin 5 give x = 500 - 95
  // = 405.
  auto rightAligned = [&] { return p.width() - (p.marginRight() + item.marginRight() + w); };
  auto leftAligned = [&] { return item.marginLeft() + p.marginLeft(); };

  if (cell.row == 0 && cell.column == 0) {
    if (cell.anchor == kAnchorLeft) {
      x = leftAligned();
      y = item.marginTop() + p.marginTop();
    } else if (cell.anchor == kAnchorRight) {
      x = rightAligned();
      y = item.marginTop() + p.marginTop();
    } else if (cell.anchor == kAnchorCentre) {
      // An item that doesn't fit keeps its old coordinate on that axis instead of getting a
      // negative one.
      if (p.width() > w) x = (p.width() - w) / 2;
      if (p.height() > item.height()) y = centredY(p, item);
    }
    return;
  }
  if (cell.column == 0) {
    // First-column items stack under the item one row up with the same anchor. With that one at y
    // 20, 30 high, bottom margin 4 and top margin 6 here, y becomes 60.
    const KVTWinProperty* above = FindSibling(
        p, k, [](const KVTWinCell& s, const KVTWinCell& m) { return s.row == m.row - 1 && s.anchor == m.anchor && s.column == 0; },
        cell);
    if (above && (cell.anchor == kAnchorLeft || cell.anchor == kAnchorRight)) {
      x = cell.anchor == kAnchorLeft ? leftAligned() : rightAligned();
      y = above->y() + above->height() + above->marginBottom() + item.marginTop();
      return;
    }
    // With nothing to stack under, the item may share a row with a first-column item on the
    // opposite edge, taking its y and its own edge's x.
    const KVTWinProperty* sameRow =
        FindSibling(p, k, [](const KVTWinCell& s, const KVTWinCell& m) { return s.row == m.row && s.column == 0; }, cell);
    if (!sameRow) return;
    const int otherAnchor = sameRow->Cell(k).anchor;
    if (cell.anchor == kAnchorRight && otherAnchor == kAnchorLeft) {
      x = rightAligned();
      y = sameRow->y();
    } else if (cell.anchor == kAnchorLeft && otherAnchor == kAnchorRight) {
      x = leftAligned();
      y = sameRow->y();
    }
    return;
  }
  const KVTWinProperty* left = FindSibling(
      p, k, [](const KVTWinCell& s, const KVTWinCell& m) { return s.row == m.row && s.anchor == m.anchor && s.column == m.column - 1; },
      cell);
  if (left && cell.anchor == kAnchorLeft) {
    x = left->x() + left->width() + left->marginRight() + item.marginLeft();
    y = left->y();
    return;
  }
  if (left && cell.anchor == kAnchorRight) {
    // Right-anchored columns count from the right edge inwards, so the previous column lies to the
    // right. A neighbour at x 400 with left margin 5 puts an item 80 wide with right margin 5 at
    // 310.
    x = left->x() - (left->marginLeft() + item.marginRight() + w);
    y = left->y();
    return;
  }
  if (left || cell.row <= 0) return;
  // Without a neighbour in its own row, the item goes under the same column of the row above.
  const KVTWinProperty* above = FindSibling(
      p, k, [](const KVTWinCell& s, const KVTWinCell& m) { return s.row == m.row - 1 && s.anchor == m.anchor && s.column == m.column; },
      cell);
  if (!above || (cell.anchor != kAnchorLeft && cell.anchor != kAnchorRight)) return;
  // Right-anchored items line up by their right edges: above at x 300, 100 wide, with both right
  // margins 5 and an item 80 wide, gives 405 - 85 = 320.
  x = cell.anchor == kAnchorLeft ? above->x() : above->x() + above->width() + above->marginRight() - (item.marginRight() + w);
  y = above->y() + above->height() + above->marginBottom() + item.marginTop();
}

}  // namespace

void KVTWinScreenControlItem::Update(int k) {
  if (!m_Pane || k < kSizeWide || k > kSizeNarrow) return;
  PlaceControlItem(*this, m_X, m_Y, *m_Pane, k,
                   [](const KVTWinPane& p, const KVTWinProperty& item) { return (p.height() - item.height()) / 2; });
}

void KVTWinShootControlItem::Update(int k) {
  if (!m_Pane || k < kSizeWide || k > kSizeNarrow) return;
  // A centred corner item sits 15 below the pane's top, whatever the pane's height.
  PlaceControlItem(*this, m_X, m_Y, *m_Pane, k, [](const KVTWinPane&, const KVTWinProperty&) { return 15L; });
}

// --- display item ---------------------------------------------------------------------------

void KVTWinScreenDisplayItem::Update(int k) {
  if (!m_Pane || k < kSizeWide || k > kSizeNarrow) return;
  const KVTWinPane& p = *m_Pane;
  const KVTWinCell& cell = Cell(k);
  if (cell.row != 0 || cell.column != 0) {
    // Below (row) or beside (column) the image: every sibling in the corner cell.
    for (const KVTWinObject& o : p.children()) {
      const KVTWinCell& s = o.child->Cell(k);
      // The loop doesn't stop at a match, so with several corner siblings the last one registered
      // decides.
      if (s.row != 0 || s.column != 0) continue;
      if (cell.row != 0) {
        // Below the image the item takes the image's width and keeps its own height; beside it,
        // the other way round.
        m_X = o.child->x(), m_Y = o.child->y() + o.child->height(), m_Width = o.child->width();
      } else {
        m_X = o.child->x() + o.child->width(), m_Y = o.child->y(), m_Height = o.child->height();
      }
    }
    return;
  }
  // The image at 4:3 in the pane.
  const double pw = static_cast<double>(p.width()), ph = static_cast<double>(p.height());
  long w, h;
  // The tighter side sets the size, less 60 in height or 40 in width. A pane of 1000 x 600 is
  // limited by height and gives 720 x 540; one of 400 x 600 is limited by width and gives 360 x
  // 270.
  if (ph / 3 <= pw / 4) {
    h = p.height() - 60;
    w = static_cast<long>(static_cast<double>(h) / 3 * 4);
  } else {
    w = p.width() - 40;
    h = static_cast<long>(static_cast<double>(w) / 4 * 3);
  }
  if (k == kSizeNarrow) {
    w = std::max(w, 320L);
    h = std::max(h, 240L);
  }
  // Sizing by width, or the narrow minimum, can still come out too high. A pane of 400 x 320 gives
  // 360 x 270 first, then 346 x 260 here. This step runs after the minimum and may go below it.
  if (h > p.height() - 60) {
    h = p.height() - 60;
    w = static_cast<long>(static_cast<double>(h) / 3 * 4);
  }
  m_Width = w;
  m_Height = h;
  // Each axis is centred when the image and its border fit: 720 x 540 in 1000 x 600 lands at 140,
  // 30. Otherwise the old coordinate stays, as for the 320 minimum in a pane 300 wide.
  if (w + 40 <= p.width()) m_X = (p.width() - w) / 2;
  if (h + 60 <= p.height()) m_Y = (p.height() - h) / 2;
}
