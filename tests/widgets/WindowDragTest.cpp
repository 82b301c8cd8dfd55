// Dragging a window by its own surface: one request to the window system per press, whatever
// moves follow, and the window's own moves where the system refuses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

#include "widgets/WindowDrag.h"

namespace {

// Counts the requests for the window system's move and answers them as told.
class CountingDrag : public WindowDrag {
 public:
  // The callback passed to the base forwards the buttons and screen position to drag();
  // systemMoves fixes what every askSystemMove call answers in this instance.
  CountingDrag(QWidget& window, bool systemMoves)
      : WindowDrag(window, [this](Qt::MouseButtons buttons,
                                  const QPoint& globalPosition) { drag(buttons, globalPosition); }),
        systemMoves_(systemMoves) {}
  // Read after each case to check how many times the system move was asked for.
  int asks = 0;

 protected:
  // Counts each request; answering false is the case where the test expects the window to move
  // itself.
  bool askSystemMove() override {
    ++asks;
    return systemMoves_;
  }

 private:
  bool systemMoves_;
};

// One pointer event on the window, at a point of the screen.
struct Step {
  QEvent::Type type;
  Qt::MouseButtons buttons;  // held after the event
  QPoint screen;
};

// Short names so each case's steps read as a table of event, held buttons and screen point.
constexpr auto Press = QEvent::MouseButtonPress;
constexpr auto SecondPress = QEvent::MouseButtonDblClick;  // a double click's second press
constexpr auto Move = QEvent::MouseMove;
constexpr auto Release = QEvent::MouseButtonRelease;
constexpr Qt::MouseButtons Left = Qt::LeftButton;
constexpr Qt::MouseButtons None = Qt::NoButton;

// Presses and releases carry the left button as the one that changed, moves carry none; the held
// state comes from the step. The local position is mapped from the screen point, and sendEvent
// delivers the event before the next step is sent.
void send(QWidget& window, const Step& step) {
  const QPointF global(step.screen);
  const Qt::MouseButton button = step.type == Move ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(step.type, window.mapFromGlobal(global), global, button, step.buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(&window, &event);
}

// Worked case, refused: press at (110,110), the last move with the button held is at (150,130), so
// the window must end 40 right and 20 down; the move at (400,300) after the release adds nothing.
// When a move reports no button held at (130,120), only the first move's (10,5) counts.
TEST(WindowDrag, OneSystemMovePerPressAndTheWindowsOwnMovesWhereTheSystemRefuses) {
  const struct Case {
    const char* what;
    bool systemMoves;
    std::vector<Step> steps;
    int asks;
    QPoint movedBy;  // by the window's own moves
  } cases[] = {
      {"a drag asks once, however many moves follow",
       true,
       {{Press, Left, {110, 110}},
        {Move, Left, {112, 111}},
        {Move, Left, {120, 118}},
        {Move, Left, {140, 130}},
        {Release, None, {140, 130}}},
       1,
       {0, 0}},
      {"a stale move reporting the left button after the system's move asks nothing",
       true,
       {{Press, Left, {110, 110}}, {Move, Left, {115, 115}}, {Move, Left, {300, 200}}},
       1,
       {0, 0}},
      {"nor does one after moves without a button",
       true,
       {{Press, Left, {110, 110}},
        {Move, Left, {115, 115}},
        {Move, None, {250, 250}},
        {Move, Left, {300, 200}}},
       1,
       {0, 0}},
      {"each press asks once",
       true,
       {{Press, Left, {110, 110}},
        {Move, Left, {115, 115}},
        {Release, None, {115, 115}},
        {Press, Left, {120, 120}},
        {Move, Left, {125, 121}},
        {Move, Left, {130, 122}}},
       2,
       {0, 0}},
      {"refused: the window follows the pointer until the release, asking once",
       false,
       {{Press, Left, {110, 110}},
        {Move, Left, {120, 115}},
        {Move, Left, {150, 130}},
        {Release, None, {150, 130}},
        {Move, Left, {400, 300}}},
       1,
       {40, 20}},
      {"refused: a release no event told of ends the drag",
       false,
       {{Press, Left, {110, 110}},
        {Move, Left, {120, 115}},
        {Move, None, {130, 120}},
        {Move, Left, {400, 300}}},
       1,
       {10, 5}},
      {"the press that completes a double click drags as any press does",
       false,
       {{Press, Left, {110, 110}},
        {Release, None, {110, 110}},
        {SecondPress, Left, {110, 110}},
        {Move, Left, {130, 120}},
        {Release, None, {130, 120}}},
       1,
       {20, 10}},
      {"moves without a press drag nothing",
       true,
       {{Move, Left, {110, 110}}, {Move, Left, {150, 150}}},
       0,
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh window at (100,100) per case, so neither counts nor position carry over between
    // cases.
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    auto* drag = new CountingDrag(window, c.systemMoves);
    // Taken after construction, so movedBy counts only moves caused by the steps.
    const QPoint start = window.pos();
    for (const Step& step : c.steps) send(window, step);
    EXPECT_EQ(drag->asks, c.asks);
    EXPECT_EQ(window.pos() - start, c.movedBy);
  }
}

}  // namespace
