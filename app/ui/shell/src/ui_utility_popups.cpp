// The pop-up fillers. A closed pop-up holds only its current value; the owner refills it in place
// as its menu opens and shrinks it again when the menu has closed.
#include <QPointer>
#include <algorithm>
#include <memory>

#include "port/dispatch.h"
#include "shell/ui_utility.h"

namespace {

using port::appkit::MenuDelegate;
using port::appkit::PopUpItems;

struct FillForm {
  bool skipEmptyNames = false;
  bool setDelegate = false;
  bool inPlace = false;  // refills the open menu instead of installing a new one
  MenuDelegate* delegate = nullptr;
  std::function<void(QAction*)> action;  // the cell form's action, every item enabled
};

// Names beyond the values given have no value to carry and make no item.
std::size_t PairCount(const UIUtility::Names& names, const UIUtility::Values& values) {
  return std::min(names.size(), values.size());
}

QString Title(const std::string& text) { return QString::fromStdString(text); }

bool KeepsItems(const PopUpItems& popUp, const UIUtility::Names& names, const UIUtility::Values& values,
                long currentValue) {
  const std::size_t count = PairCount(names, values);
  if (names.size() != count || static_cast<std::size_t>(popUp.NumberOfItems()) != count) return false;
  if (popUp.IndexOfItemWithTag(currentValue) < 0) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (popUp.TagOfItem(static_cast<int>(i)) != values[i]) return false;
  return true;
}

void AddItems(PopUpItems& popUp, const UIUtility::Names& names, const UIUtility::Values& values,
              const FillForm& form) {
  for (std::size_t i = 0; i < PairCount(names, values); ++i) {
    if (form.skipEmptyNames && names[i].empty()) continue;
    QAction* item = popUp.AddItem(Title(names[i]), values[i]);
    if (form.action) {
      item->setEnabled(true);
      QObject::connect(item, &QAction::triggered, item, [action = form.action, item] { action(item); });
    }
  }
}

void KeepOrRebuild(PopUpItems& popUp, const std::function<void(bool)>& enable, const UIUtility::Names& names,
                   const UIUtility::Values& values, const std::string& current, long currentValue,
                   const FillForm& form) {
  if (KeepsItems(popUp, names, values, currentValue)) {
    if (!current.empty()) popUp.SelectItemWithTitle(Title(current));
    enable(true);
    return;
  }
  if (!form.inPlace) popUp.CancelTracking();
  popUp.RemoveAllItems();
  if (names.empty() || current.empty()) {
    if (!current.empty()) popUp.SetTitle(Title(current));
    if (form.setDelegate) popUp.SetMenuDelegate(form.delegate);
    enable(false);
    return;
  }
  if (form.inPlace) {
    AddItems(popUp, names, values, form);
    if (form.setDelegate) popUp.SetMenuDelegate(form.delegate);
  } else {
    // Built apart and installed whole, as the closed pop-up's single item goes with the old menu.
    popUp.SetMenu(std::make_unique<QMenu>());
    AddItems(popUp, names, values, form);
    if (form.setDelegate) popUp.SetMenuDelegate(form.delegate);
  }
  popUp.SelectItemWithTag(currentValue);
  enable(true);
}

std::function<void(bool)> Enabler(UIUtility::PopUpButton* popUp) {
  return [popUp](bool enabled) { UIUtility::setEnableWithUITarget(enabled, popUp); };
}

}  // namespace

void UIUtility::setCameraInfosToPopUpButton(PopUpButton* popUp, const Names& names, const Values& values,
                                            const std::string& current) {
  popUp->CancelTracking();
  popUp->RemoveAllItems();
  if (names.empty()) {
    setEnableWithUITarget(false, popUp);
    return;
  }
  popUp->SetMenu(std::make_unique<QMenu>());
  AddItems(*popUp, names, values, FillForm{});
  const int match = popUp->IndexOfItemWithTitle(Title(current));
  if (match >= 0) popUp->SelectItemAtIndex(match);
  setEnableWithUITarget(true, popUp);
}

void UIUtility::setCameraValueInfosToPopUpButton(PopUpButton* popUp, const Names& names, const Values& values,
                                                 const std::string& current, long currentValue) {
  KeepOrRebuild(*popUp, Enabler(popUp), names, values, current, currentValue, FillForm{});
}

void UIUtility::setCameraValueInfosToPopUpButton(PopUpButton* popUp, const Names& names, const Values& values,
                                                 const std::string& current, long currentValue,
                                                 MenuDelegate* delegate) {
  FillForm form;
  form.skipEmptyNames = true;
  form.setDelegate = true;
  form.delegate = delegate;
  KeepOrRebuild(*popUp, Enabler(popUp), names, values, current, currentValue, form);
}

void UIUtility::setCameraValueInfosToPopUpButtonOfDescriptor(PopUpButton* popUp, const Names& names,
                                                             const Values& values, const std::string& current,
                                                             long currentValue, MenuDelegate* delegate) {
  FillForm form;
  form.skipEmptyNames = true;
  form.setDelegate = true;
  form.inPlace = true;
  form.delegate = delegate;
  KeepOrRebuild(*popUp, Enabler(popUp), names, values, current, currentValue, form);
}

void UIUtility::setCameraValueInfosToPopUpButtonCell(PopUpButtonCell* cell, const Names& names,
                                                     const Values& values, const std::string& current,
                                                     long currentValue, std::function<void(QAction*)> action) {
  FillForm form;
  form.action = std::move(action);
  KeepOrRebuild(*cell, [cell](bool enabled) { setEnableWithUITargetCell(enabled, cell); }, names, values,
                current, currentValue, form);
}

void UIUtility::setCameraValueInfosToPopUpButtonForUpdate(PopUpButton* popUp, const Names& names,
                                                          const Values& values, const std::string& current,
                                                          long currentValue, MenuDelegate* delegate) {
  (void)names;
  if (popUp->IndexOfItemWithTag(currentValue) < 0) {
    const bool offered = std::find(values.begin(), values.end(), currentValue) != values.end();
    // An open menu the user can still pick in stays open and holds the new value where it stands: it
    // may be the closed pop-up's single item, its list on the way (the load its opening began).
    if (!offered || current.empty()) popUp->CancelTracking();
    popUp->RemoveAllItems();
    if (!current.empty()) {
      popUp->AddItem(Title(current), currentValue);
      popUp->SelectItemAtIndex(0);
    }
    popUp->SetMenuDelegate(delegate);
    setEnableWithUITarget(offered, popUp);
    return;
  }
  if (!current.empty()) {
    const int match = popUp->IndexOfItemWithTitle(Title(current));
    if (match >= 0)
      popUp->SelectItemAtIndex(match);
    else
      popUp->SetTitle(Title(current));
  }
  setEnableWithUITarget(true, popUp);
}

void UIUtility::setCameraValueInfosToPopUpButtonForClose(PopUpButton* popUp, MenuDelegate* delegate) {
  QPointer<PopUpButton> guarded(popUp);
  // Always later, after the caller's menu handling has returned.
  port::dispatch::MainQueue()->Async([guarded, delegate] {
    if (!guarded) return;
    if (QAction* selected = guarded->SelectedItem()) {
      const QString title = selected->text();
      const qint64 tag = selected->data().toLongLong();
      const bool enabled = selected->isEnabled();
      guarded->RemoveAllItems();
      QAction* copy = guarded->AddItem(title, tag);
      copy->setEnabled(enabled);
      guarded->SelectItemAtIndex(0);
    }
    guarded->SetMenuDelegate(delegate);
  });
}
