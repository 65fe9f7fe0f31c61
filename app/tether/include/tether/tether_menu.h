#pragma once
// The menus as the application delegate sees them, free of any toolkit: top-level items and the
// items of their submenus found by tag, and the main window's controls that items mirror. The
// interface implements these over its menu bar; tests over recording stand-ins.
#include <string>
#include <vector>

#include "tether/shortcut_key_text.h"

enum class TetherControlKind { Button, Slider, Other };

class TetherControl {
 public:
  virtual ~TetherControl() = default;
  virtual TetherControlKind Kind() const = 0;
  virtual std::string Identifier() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual bool IsHidden() const = 0;
};

class TetherMenuItem {
 public:
  virtual ~TetherMenuItem() = default;
  virtual int Tag() const = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
  virtual void SetHidden(bool hidden) = 0;
  virtual bool IsHidden() const = 0;
  virtual void SetKeyEquivalent(const MenuKeyEquivalent& key) = 0;
  virtual MenuKeyEquivalent KeyEquivalent() const = 0;
  // The control an item mirrors, consulted when the item is enabled later; borrowed.
  virtual void SetRepresentedControl(TetherControl* control) = 0;
  virtual TetherControl* RepresentedControl() const = 0;
};

class TetherMenu {
 public:
  virtual ~TetherMenu() = default;
  virtual void SetTitle(const std::string& title) = 0;
  virtual TetherMenuItem* ItemWithTag(int tag) = 0;
  // The item at a position; null past the end.
  virtual TetherMenuItem* ItemAt(int index) = 0;
};

class TetherMainMenu {
 public:
  virtual ~TetherMainMenu() = default;
  virtual std::vector<int> TopItemTags() const = 0;
  virtual TetherMenuItem* TopItem(int tag) = 0;
  // The submenu of a top-level item; null when it has none.
  virtual TetherMenu* Submenu(int topTag) = 0;
};
