#pragma once
// Geometry of the camera-operation column, free of any toolkit: panes hold items, each item keeps
// a grid cell per size class (wide, middle, narrow) and places itself inside its pane when the
// pane's width changes. x grows to the right and y downwards from the pane's top, in points.
#include <atomic>
#include <vector>

#include "controllers/property_register.h"

class KVTWinBase {
 public:
  KVTWinBase() = default;
  virtual ~KVTWinBase() = default;
  KVTWinBase(const KVTWinBase&) = delete;
  KVTWinBase& operator=(const KVTWinBase&) = delete;
  void AddRef() { ++m_refCount; }
  void Release() {
    if (--m_refCount <= 0) delete this;
  }

 private:
  std::atomic<int> m_refCount{1};
};

// Size classes.
enum KVTWinSizeClass : int { kSizeWide = 0, kSizeMiddle = 1, kSizeNarrow = 2 };
// Anchors of a cell.
enum KVTWinAnchor : int { kAnchorLeft = 1, kAnchorRight = 2, kAnchorCentre = 3 };

struct KVTWinCell {
  int anchor = 0, row = 0, column = 0;
};

class KVTWinProperty : public KVTWinBase {
 public:
  virtual void Update(int sizeClass) = 0;
  virtual void PropertyRegisterSave(int key);
  virtual void PropertyRegisterRestore(int key);
  virtual void PropertyRegisterSetList();

  void SetMaximize(signed char maximized) { m_bMaximize = maximized; }
  void SetPos(long x, long y) { m_X = x, m_Y = y; }
  void SetSize(long w, long h) { m_Width = w, m_Height = h; }
  void GetPos(long* x, long* y) const {
    if (x) *x = m_X;
    if (y) *y = m_Y;
  }
  void SetMargin(unsigned long left, unsigned long top, unsigned long right, unsigned long bottom) {
    m_Margin[0] = left, m_Margin[1] = top, m_Margin[2] = right, m_Margin[3] = bottom;
  }
  // Arguments in the order row, anchor, column.
  void SetAlignWide(int row, int anchor, int column) { m_Cell[kSizeWide] = {anchor, row, column}; }
  void SetAlignMiddle(int row, int anchor, int column) { m_Cell[kSizeMiddle] = {anchor, row, column}; }
  void SetAlignNarrow(int row, int anchor, int column) { m_Cell[kSizeNarrow] = {anchor, row, column}; }
  void PropertyRegisterAdd(int type, const char* name, void* address, unsigned size) {
    m_Register.AddProperty(type, name, address, size);
  }

  const KVTWinCell& Cell(int sizeClass) const { return m_Cell[sizeClass]; }
  long x() const { return m_X; }
  long y() const { return m_Y; }
  long width() const { return m_Width; }
  long height() const { return m_Height; }
  long marginLeft() const { return static_cast<long>(m_Margin[0]); }
  long marginTop() const { return static_cast<long>(m_Margin[1]); }
  long marginRight() const { return static_cast<long>(m_Margin[2]); }
  long marginBottom() const { return static_cast<long>(m_Margin[3]); }
  signed char maximized() const { return m_bMaximize; }

  // The screen the window was on.
  long m_Display_X = 0, m_Display_Y = 0, m_Display_Width = 0, m_Display_Height = 0;
  int m_DisplayID = 0;
  int m_DisplayVenderNumber = 0;

 protected:
  signed char m_bMaximize = 0;
  long m_X = 0, m_Y = 0, m_Width = 0, m_Height = 0;
  unsigned long m_Margin[4] = {0, 0, 0, 0};
  KVTWinCell m_Cell[3];
  PropertyRegister m_Register;
};

struct KVTWinObject {
  KVTWinProperty* child;
};

class KVTWinPane : public KVTWinProperty {
 public:
  ~KVTWinPane() override;
  void Update(int) override {}

  // addRef 1: the pane holds a reference on the child.
  void RegisterObject(KVTWinProperty* child, signed char addRef);
  // Removes the first record of the child and releases it.
  void UnRegisterObject(KVTWinProperty* child);
  void SetWide(unsigned long width) { m_Wide[0] = width; }
  void SetNarrow(unsigned long width) { m_Narrow[0] = width; }
  void SetWideSize(unsigned long width, unsigned long height) { m_Wide[0] = width, m_Wide[1] = height; }
  void SetNarrowSize(unsigned long width, unsigned long height) { m_Narrow[0] = width, m_Narrow[1] = height; }
  void WidthCenge(unsigned long width);
  void SizeCenge(unsigned long width, unsigned long height);

  int sizeClass() const { return m_SizeClass; }
  const std::vector<KVTWinObject>& children() const { return m_Children; }

 protected:
  // Sums the pane's margins and, for each child counted, its height and margins.
  int HeightOf(bool (*counted)(const KVTWinCell&)) const;

 private:
  void PlaceChildren();
  std::vector<KVTWinObject> m_Children;
  int m_SizeClass = kSizeWide;
  unsigned long m_Wide[2] = {0, 0};
  unsigned long m_Narrow[2] = {0, 0};
};

class KVTWinScreenControlPane : public KVTWinPane {
 public:
  int GetHeight() const;
};
class KVTWinShootControlPane : public KVTWinPane {
 public:
  int GetHeight() const;
};
class KVTWinScreenDisplayPane : public KVTWinPane {
 public:
  int GetHeight() const;
};

// An item of one of the three pane kinds: holds a reference on its pane and places itself in it.
template <class PaneClass>
class KVTWinItem : public PaneClass {
 public:
  ~KVTWinItem() override {
    if (m_Pane) m_Pane->Release();
  }
  void SetPane(KVTWinPane* pane) {
    if (pane) pane->AddRef();
    if (m_Pane) m_Pane->Release();
    m_Pane = pane;
  }
  KVTWinPane* pane() const { return m_Pane; }

 protected:
  KVTWinPane* m_Pane = nullptr;
};

class KVTWinScreenControlItem : public KVTWinItem<KVTWinScreenControlPane> {
 public:
  void Update(int sizeClass) override;
};
class KVTWinShootControlItem : public KVTWinItem<KVTWinShootControlPane> {
 public:
  void Update(int sizeClass) override;
};
class KVTWinScreenDisplayItem : public KVTWinItem<KVTWinScreenDisplayPane> {
 public:
  void Update(int sizeClass) override;
};
