/*
 * Builds a window's widgets from its design and later lays them out in pixels. makeControls walks
 * the design in order, so a parent control must come before its children. Each widget comes from
 * the shared factory or the window's ownKind, is named, styled, raised and stored by name, and the
 * finished map sets the tab chain. applyDesign then uses that map to turn each control's twips
 * into geometry, font size and column widths.
 */
#include "widgets/DesignedControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "widgets/ClickLabel.h"
#include "widgets/DesignFont.h"
#include "widgets/PictureButton.h"
#include "widgets/TextColour.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Unpacks 0xRRGGBB: 0x336699 gives red 0x33, green 0x66, blue 0x99.
QColor rgb(unsigned colour) {
  return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// The widget of a kind that every window builds the same way; nullptr for the window's own kinds.
QWidget* commonWidget(const ControlDesign& c, QWidget* parent) {
  // The kinds returning nullptr are left to the window's ownKind callback.
  switch (c.kind) {
    case ControlKind::PictureButton:
      return new PictureButton(parent);
    case ControlKind::Label: {
      auto* label = new ClickLabel(parent);
      label->setCaption(qs(c.caption));
      label->setAlignment(c.centred ? Qt::AlignHCenter | Qt::AlignTop
                                    : Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case ControlKind::ChoiceList: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(false);
      for (const auto& item : c.items) combo->addItem(qs(item));
      combo->setCurrentIndex(-1);  // nothing chosen until the window chooses
      return combo;
    }
    case ControlKind::TextBox: {
      auto* edit = new QLineEdit(parent);
      edit->setText(qs(c.caption));
      return edit;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(qs(c.caption), parent);
      // Enter presses no button of its own accord.
      button->setAutoDefault(false);
      button->setDefault(false);
      return button;
    }
    case ControlKind::ListBox:
      return new QListWidget(parent);
    case ControlKind::PictureArea:
    case ControlKind::ListView:
    case ControlKind::ProgressPicture:
    case ControlKind::CheckBox:
    case ControlKind::Timer:
      return nullptr;
  }
  return nullptr;
}

// The window owns the timer. It is never started and stays out of the control map, so only its
// object name identifies it.
void makeTimer(QWidget& window, const ControlDesign& c) {
  auto* timer = new QTimer(&window);
  timer->setObjectName(qs(c.name));
  timer->setInterval(c.intervalMs);
}

// Takes the made controls with a tab position, stable-sorts them so that equal positions keep
// design order, and chains each to the next: positions 2, 0, 1 give the chain 0, 1, 2.
void setFocusOrder(const WindowDesign& design, const ControlWidgets& controls) {
  std::vector<const ControlDesign*> ordered;
  for (const auto& c : design.controls)
    if (c.tabIndex >= 0 && controls.count(c.name)) ordered.push_back(&c);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
  for (size_t i = 1; i < ordered.size(); ++i)
    QWidget::setTabOrder(controls.at(ordered[i - 1]->name), controls.at(ordered[i]->name));
}

}  // namespace

ControlWidgets makeControls(QWidget& window, const WindowDesign& design,
                            const ControlMaking& making) {
  ControlWidgets controls;
  for (const auto& c : design.controls) {
    if (c.kind == ControlKind::Timer) {
      makeTimer(window, c);
      continue;
    }
    // at() throws std::out_of_range when the parent was not made earlier, because it comes later
    // in the design or ownKind left it out.
    QWidget* parent = c.parent.empty() ? &window : controls.at(c.parent);
    QWidget* widget = commonWidget(c, parent);
    // A control that neither factory makes is skipped and gets no map entry.
    if (!widget && making.ownKind) widget = making.ownKind(c, parent);
    if (!widget) continue;

    widget->setObjectName(qs(c.name));
    if (!c.toolTip.empty()) widget->setToolTip(qs(c.toolTip));
    if (c.fontSize) widget->setFont(designFont(*c.fontSize, c.bold, c.underline));
    if (c.textColour) setEnabledTextColour(widget, rgb(*c.textColour));
    if (c.hand) widget->setCursor(making.handCursor);
    // A control outside the client area takes no focus even with a tab position.
    if (c.tabIndex < 0 || !insideClientArea(c, design)) widget->setFocusPolicy(Qt::NoFocus);
    // Only the bare surface of the window drags it and clears the hover looks.
    if (parent == &window) widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->setHidden(!c.shown);
    widget->raise();  // later controls lie in front of earlier ones
    controls[c.name] = widget;
  }
  setFocusOrder(design, controls);
  return controls;
}

void applyDesign(QWidget& window, const WindowDesign& design, const ControlWidgets& controls,
                 double twipsPerPixelX, double twipsPerPixelY) {
  // At 15 twips per pixel, 10830 by 7260 twips give a fixed 722 by 484 pixels.
  window.setFixedSize(twipsToPixels(design.width, twipsPerPixelX),
                      twipsToPixels(design.height, twipsPerPixelY));
  for (const auto& c : design.controls) {
    QWidget* widget = controlNamed(controls, c.name);
    if (!widget) continue;
    // Starting from the current geometry keeps each value the design leaves empty.
    QRect place = widget->geometry();
    if (c.left) place.moveLeft(twipsToPixels(*c.left, twipsPerPixelX));
    if (c.top) place.moveTop(twipsToPixels(*c.top, twipsPerPixelY));
    if (c.width) place.setWidth(twipsToPixels(*c.width, twipsPerPixelX));
    if (c.height) place.setHeight(twipsToPixels(*c.height, twipsPerPixelY));
    if (c.left || c.top || c.width || c.height) widget->setGeometry(place);
    // Only the point size changes, so the family, weight and underline set in makeControls stay.
    if (c.fontSize) {
      QFont font = widget->font();
      font.setPointSizeF(*c.fontSize);
      widget->setFont(font);
    }
    if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
      for (size_t i = 0; i < c.columnWidths.size(); ++i)
        list->setColumnWidth(static_cast<int>(i), twipsToPixels(c.columnWidths[i], twipsPerPixelX));
    }
  }
}

QWidget* controlNamed(const ControlWidgets& controls, const std::string& name) {
  auto it = controls.find(name);
  return it == controls.end() ? nullptr : it->second;
}
