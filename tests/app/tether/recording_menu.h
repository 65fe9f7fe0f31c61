/*
 * Lets menu code run without a real menu bar and keeps each title, key and flag it sets readable
 * as a plain field. The main menu builds its items once, from the menu tables; the code under test
 * then reaches them through the virtual lookups, which answer null for an unknown tag or index.
 * Tests read the same items through top, item and submenu, which throw on an unknown tag, so a
 * wrong tag fails loudly.
 */
#pragma once
// A main menu that records what the delegate does to it: every top item of the menu tables with its
// listed items, plus the unlisted items the state rules touch.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tether/menu_tables.h"
#include "tether/tether_menu.h"

struct RecordingItem : TetherMenuItem {
  explicit RecordingItem(int t) : tag(t) {}
  int Tag() const override { return tag; }
  void SetTitle(const std::string& t) override { title = t; }
  void SetEnabled(bool e) override { enabled = e; }
  bool IsEnabled() const override { return enabled; }
  void SetHidden(bool h) override { hidden = h; }
  bool IsHidden() const override { return hidden; }
  void SetKeyEquivalent(const MenuKeyEquivalent& k) override { key = k; }
  MenuKeyEquivalent KeyEquivalent() const override { return key; }
  void SetRepresentedControl(TetherControl* c) override { control = c; }
  TetherControl* RepresentedControl() const override { return control; }

  int tag;
  std::string title;
  bool enabled = true;
  bool hidden = false;
  MenuKeyEquivalent key;
  TetherControl* control = nullptr;
};

struct RecordingMenu : TetherMenu {
  void SetTitle(const std::string& t) override { title = t; }
  TetherMenuItem* ItemWithTag(int tag) override {
    auto it = items.find(tag);
    return it == items.end() ? nullptr : it->second.get();
  }
  // Positions follow the order of the first Add of a tag, not the sorted order of the map: adding
  // 5 and then 2 puts 5 at index 0.
  TetherMenuItem* ItemAt(int index) override {
    if (index < 0 || index >= static_cast<int>(order.size())) return nullptr;
    return items[order[index]].get();
  }
  // Adding a tag twice gives back the first item and leaves the order alone, so a tag has one
  // position at most.
  RecordingItem& Add(int tag) {
    auto& slot = items[tag];
    if (!slot) {
      slot = std::make_unique<RecordingItem>(tag);
      order.push_back(tag);
    }
    return *slot;
  }
  RecordingItem& at(int tag) { return *items.at(tag); }

  std::string title;
  std::map<int, std::unique_ptr<RecordingItem>> items;
  std::vector<int> order;
};

struct RecordingMainMenu : TetherMainMenu {
  RecordingMainMenu() {
    for (const MenuTitleTable& table : MenuTitleTables()) {
      Top& top = tops[table.topTag];
      top.item = std::make_unique<RecordingItem>(table.topTag);
      for (const MenuTitleRow& row : table.items) top.submenu.Add(row.tag);
    }
    tops[1].submenu.Add(4);  // the unlisted items the rules name
    tops[2].submenu.Add(9);
  }
  std::vector<int> TopItemTags() const override {
    std::vector<int> tags;
    for (const auto& [tag, top] : tops) tags.push_back(tag);
    return tags;
  }
  // The count test comes first because operator[] would insert an empty Top, whose item is null
  // and whose tag would then show up in TopItemTags.
  TetherMenuItem* TopItem(int tag) override { return tops.count(tag) ? tops[tag].item.get() : nullptr; }
  TetherMenu* Submenu(int tag) override { return tops.count(tag) ? &tops[tag].submenu : nullptr; }

  RecordingItem& top(int tag) { return *tops.at(tag).item; }
  RecordingItem& item(int top, int tag) { return tops.at(top).submenu.at(tag); }
  RecordingMenu& submenu(int top) { return tops.at(top).submenu; }

  struct Top {
    std::unique_ptr<RecordingItem> item;
    RecordingMenu submenu;
  };
  std::map<int, Top> tops;
};
