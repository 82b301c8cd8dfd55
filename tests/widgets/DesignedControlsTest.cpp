// A window built from its design: the widget each kind becomes, the window's own kinds, focus,
// timers, the layout in pixels at two resolutions, the rescaling and the colour key.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "widgets/ClickLabel.h"
#include "widgets/ColourKey.h"
#include "widgets/DesignedControls.h"
#include "widgets/PictureButton.h"

namespace {

// 3000 x 1500 twips (200 x 100 pixels at 15 twips to a pixel) with one control of each kind.
WindowDesign sample() {
  WindowDesign w;
  w.width = 3000;
  w.height = 1500;
  auto& c = w.controls;
  c.push_back({.name = "imgGo",
               .kind = ControlKind::PictureButton,
               .left = 150,
               .top = 150,
               .width = 300,
               .height = 300,
               .hand = true});
  c.push_back({.name = "lblHint",
               .kind = ControlKind::Label,
               .left = 600,
               .top = 150,
               .width = 900,
               .height = 210,
               .fontSize = 9,
               .bold = true,
               .centred = true,
               .textColour = 0x808080,
               .caption = "Drag && Drop"});
  c.push_back({.name = "cmbPick",
               .kind = ControlKind::ChoiceList,
               .left = 150,
               .top = 600,
               .width = 1200,
               .height = 330,
               .fontSize = 7.5,
               .tabIndex = 2,
               .toolTip = "Pick one",
               .items = {"ON", "OFF"}});
  c.push_back({.name = "txtName",
               .kind = ControlKind::TextBox,
               .left = 1500,
               .top = 600,
               .width = 900,
               .height = 270,
               .tabIndex = 1,
               .caption = "0"});
  c.push_back({.name = "cmdOK",
               .kind = ControlKind::Button,
               .left = 1500,
               .top = 1050,
               .width = 900,
               .height = 375,
               .tabIndex = 0,
               .caption = "OK"});
  c.push_back({.name = "lstHidden",
               .kind = ControlKind::ListBox,
               .left = 4500,  // right of the client area
               .top = 150,
               .width = 600,
               .height = 600,
               .shown = false,
               .tabIndex = 3});
  c.push_back({.name = "chkOwn",
               .kind = ControlKind::CheckBox,
               .left = 2500,
               .top = 150,
               .width = 225,
               .height = 190,
               .tabIndex = 4});
  c.push_back({.name = "lvOwn",
               .kind = ControlKind::ListView,
               .left = 150,
               .top = 1000,
               .width = 1200,
               .height = 450,
               .items = {"Name", "Type"},
               .columnWidths = {900, 600}});
  c.push_back({.name = "lblInside",
               .kind = ControlKind::Label,
               .parent = "lvOwn",
               .left = 30,
               .top = 30,
               .width = 300,
               .height = 210});
  c.push_back({.name = "picNobody", .kind = ControlKind::PictureArea, .left = 0, .top = 0});
  c.push_back({.name = "Timer1", .kind = ControlKind::Timer, .shown = false, .intervalMs = 100});
  return w;
}

// The window's own kinds: a check box and a list view; a picture area it does not make.
QWidget* ownKind(const ControlDesign& c, QWidget* parent) {
  if (c.kind == ControlKind::CheckBox) return new QCheckBox(parent);
  if (c.kind == ControlKind::ListView) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(static_cast<int>(c.items.size()));
    list->header()->setStretchLastSection(false);
    return list;
  }
  return nullptr;
}

class DesignedWindow : public testing::Test {
 protected:
  DesignedWindow()
      : controls(makeControls(window, design, {QCursor(Qt::PointingHandCursor), ownKind})) {}

  QDialog window;  // a dialog, where push buttons would otherwise press on Enter
  WindowDesign design = sample();
  ControlWidgets controls;
};

TEST_F(DesignedWindow, EachKindBecomesItsWidgetNamedByItsDesignName) {
  const struct {
    const char* name;
    const char* widgetClass;
  } cases[] = {
      {"imgGo", "PictureButton"}, {"lblHint", "ClickLabel"}, {"cmbPick", "QComboBox"},
      {"txtName", "QLineEdit"},   {"cmdOK", "QPushButton"},  {"lstHidden", "QListWidget"},
      {"chkOwn", "QCheckBox"},    {"lvOwn", "QTreeWidget"},  {"lblInside", "ClickLabel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* widget = controlNamed(controls, c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->objectName(), QString(c.name));
    EXPECT_STREQ(widget->metaObject()->className(), c.widgetClass);
  }
  EXPECT_EQ(controlNamed(controls, "picNobody"), nullptr) << "a kind nobody makes is left out";
  EXPECT_EQ(controls.size(), std::size(cases));
  EXPECT_EQ(controlNamed(controls, "lblInside")->parentWidget(), controlNamed(controls, "lvOwn"));
}

TEST_F(DesignedWindow, ControlsCarryTheirTextsItemsFontsAndLooks) {
  auto* hint = controlAs<ClickLabel>(controls, "lblHint");
  EXPECT_EQ(hint->text(), QString("Drag & Drop"));
  EXPECT_EQ(hint->alignment(), Qt::AlignHCenter | Qt::AlignTop);
  EXPECT_TRUE(hint->font().bold());
  EXPECT_DOUBLE_EQ(hint->font().pointSizeF(), 9.0);
  EXPECT_EQ(hint->palette().color(QPalette::Active, QPalette::WindowText), QColor(0x808080));

  auto* pick = controlAs<QComboBox>(controls, "cmbPick");
  EXPECT_FALSE(pick->isEditable());
  ASSERT_EQ(pick->count(), 2);
  EXPECT_EQ(pick->itemText(1), QString("OFF"));
  EXPECT_EQ(pick->currentIndex(), -1) << "nothing chosen until the window chooses";
  EXPECT_EQ(pick->toolTip(), QString("Pick one"));

  EXPECT_EQ(controlAs<QLineEdit>(controls, "txtName")->text(), QString("0"));
  auto* ok = controlAs<QPushButton>(controls, "cmdOK");
  EXPECT_EQ(ok->text(), QString("OK"));
  EXPECT_FALSE(ok->autoDefault()) << "Enter presses no button";
  EXPECT_FALSE(ok->isDefault());

  EXPECT_EQ(controlNamed(controls, "imgGo")->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(controlNamed(controls, "txtName")->cursor().shape(), Qt::IBeamCursor);
  EXPECT_TRUE(controlNamed(controls, "lstHidden")->isHidden());
  EXPECT_FALSE(controlNamed(controls, "imgGo")->isHidden());
}

TEST_F(DesignedWindow, OnlyControlsWithATabPositionInsideTheWindowTakeTheFocusInThatOrder) {
  for (const char* name : {"imgGo", "lblHint", "lstHidden", "lvOwn"})
    EXPECT_EQ(controlNamed(controls, name)->focusPolicy(), Qt::NoFocus) << name;
  for (const char* name : {"cmdOK", "txtName", "cmbPick", "chkOwn"})
    EXPECT_NE(controlNamed(controls, name)->focusPolicy(), Qt::NoFocus) << name;

  // The focus order follows the tab positions, not the order of creation.
  QStringList order;
  QWidget* at = controlNamed(controls, "cmdOK");
  for (int i = 0; i < 4; ++i) {
    order << at->objectName();
    do at = at->nextInFocusChain();
    while (at->focusPolicy() == Qt::NoFocus);
  }
  EXPECT_EQ(order, QStringList({"cmdOK", "txtName", "cmbPick", "chkOwn"}));
}

TEST_F(DesignedWindow, PointerEventsOverTheWindowsControlsStayWithThem) {
  for (const char* name : {"imgGo", "lblHint", "cmbPick", "lvOwn"})
    EXPECT_TRUE(controlNamed(controls, name)->testAttribute(Qt::WA_NoMousePropagation)) << name;
  EXPECT_FALSE(controlNamed(controls, "lblInside")->testAttribute(Qt::WA_NoMousePropagation))
      << "a control inside another passes its events to that control";
}

TEST_F(DesignedWindow, TimersAreStoppedChildrenOfTheWindow) {
  auto* timer = window.findChild<QTimer*>("Timer1", Qt::FindDirectChildrenOnly);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 100);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(controlNamed(controls, "Timer1"), nullptr);
}

TEST_F(DesignedWindow, TheLayoutIsAppliedInPixelsAtTheGivenTwipsPerPixel) {
  applyDesign(window, design, controls, 15, 15);
  EXPECT_EQ(window.size(), QSize(200, 100));
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the window has no means of resizing";
  EXPECT_EQ(controlNamed(controls, "cmbPick")->geometry(), QRect(10, 40, 80, 22));
  EXPECT_EQ(controlNamed(controls, "lblInside")->geometry(), QRect(2, 2, 20, 14));
  auto* list = controlAs<QTreeWidget>(controls, "lvOwn");
  EXPECT_EQ(list->columnWidth(0), 60);
  EXPECT_EQ(list->columnWidth(1), 40);

  // The same design on a screen of 12 twips to the pixel: every length is 15/12 as many pixels,
  // rounded to the nearest.
  applyDesign(window, design, controls, 12, 12);
  EXPECT_EQ(window.size(), QSize(250, 125));
  EXPECT_EQ(controlNamed(controls, "txtName")->geometry(), QRect(125, 50, 75, 23));
  EXPECT_EQ(list->columnWidth(0), 75);
}

TEST_F(DesignedWindow, ANewFontSizeKeepsTheFace) {
  design.controls[1].fontSize = 7.2;  // lblHint
  applyDesign(window, design, controls, 12, 12);
  const QFont font = controlNamed(controls, "lblHint")->font();
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 7.2);
  EXPECT_TRUE(font.bold());
}

TEST(RescaleDesign, EachValueGoesWithItsDirectionAndMissingValuesAreSkipped) {
  WindowDesign w = sample();
  rescaleDesign(
      w, [](double v) { return v * 2; }, [](double v) { return v * 3; });
  EXPECT_DOUBLE_EQ(w.width, 6000);
  EXPECT_DOUBLE_EQ(w.height, 4500);
  EXPECT_DOUBLE_EQ(w.fontSize, 9) << "the window's own font keeps its size";
  const ControlDesign& pick = w.controls[2];
  EXPECT_DOUBLE_EQ(*pick.left, 300);
  EXPECT_DOUBLE_EQ(*pick.top, 1800);
  EXPECT_DOUBLE_EQ(*pick.width, 2400);
  EXPECT_DOUBLE_EQ(*pick.height, 990);
  EXPECT_DOUBLE_EQ(*pick.fontSize, 15) << "font sizes go with the horizontal figure";
  EXPECT_EQ(w.controls[3].fontSize, std::nullopt) << "a control without a font gets none";
  EXPECT_EQ(w.controls[7].columnWidths, (std::vector<double>{1800, 1200}));
  const ControlDesign& timer = w.controls.back();
  EXPECT_FALSE(timer.left || timer.top || timer.width || timer.height);
}

TEST(ColourKey, TheKeyColoursPixelsAreCutOutAndAFaceWithoutThemLeavesNoMask) {
  QWidget window;
  window.setFixedSize(20, 10);
  QImage face(20, 10, QImage::Format_RGB32);
  face.fill(Qt::white);
  face.setPixel(0, 0, qRgb(255, 0, 255));
  face.setPixel(19, 9, qRgb(255, 0, 255));
  applyColourKey(window, face, colourValue(255, 0, 255));
  EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
  EXPECT_FALSE(window.mask().contains(QPoint(19, 9)));
  EXPECT_TRUE(window.mask().contains(QPoint(1, 0)));
  EXPECT_EQ(window.mask().boundingRect(), QRect(0, 0, 20, 10));

  face.fill(Qt::white);
  applyColourKey(window, face, colourValue(255, 0, 255));
  EXPECT_TRUE(window.mask().isEmpty()) << "a face without the key colour leaves the window whole";
}

}  // namespace
