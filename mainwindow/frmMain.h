// The main window: a borderless skinned window whose controls carry their design names.
#pragma once

#include <QMimeData>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/BatchRun.h"
#include "mainwindow/ControlTable.h"
#include "widgets/DesignedControls.h"

class ClickLabel;
class DOSOutputs;
class PictureArea;
class PictureButton;
class ProgressHandlers;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class ReportListView;
class frmMainConversionWindow;

class frmMain : public QWidget {
  Q_OBJECT

 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // Visible controls, inside the client area. Arrays are keyed by their design index.
  std::map<int, PictureButton*> imgToolbar;  // 0, 1, 2, 3, 4 and 6
  PictureButton* imgMin = nullptr;
  PictureButton* imgExit = nullptr;
  ReportListView* LV = nullptr;
  PictureArea* picText = nullptr;  // the hint panel in front of LV
  ClickLabel* lblText = nullptr;   // inside picText
  QComboBox* cmbOF = nullptr;
  QComboBox* cmbBR = nullptr;
  QComboBox* cmbR = nullptr;
  QComboBox* cmbChannel = nullptr;
  QLineEdit* txtPath = nullptr;
  QPushButton* cmdBrowse = nullptr;
  PictureButton* imgConvert = nullptr;
  QLabel* imgPB = nullptr;  // the progress bar: a stretched picture
  ClickLabel* lblPB = nullptr;
  ClickLabel* lblWeb = nullptr;
  ClickLabel* lblFeed = nullptr;

  // Controls that are never seen: outside the client area, hidden, or both.
  PictureButton* imgAdd = nullptr;
  PictureButton* imgRemove = nullptr;
  PictureButton* imgStart = nullptr;
  PictureButton* imgBrowse = nullptr;
  PictureButton* imgHelp = nullptr;
  std::map<int, PictureButton*> imgMenu;  // 0, 1 and 2
  PictureArea* picDrag = nullptr;
  QLineEdit* txtAction = nullptr;
  QListWidget* lstFile = nullptr;
  QListWidget* lstAddFolder = nullptr;
  QTimer* Timer1 = nullptr;  // 100 ms, off
  QTimer* Timer2 = nullptr;  // 50 ms, off
  QTimer* Timer3 = nullptr;  // 10 ms, off
  QListWidget* List1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

  // Picture holders: the hover and pressed looks that the buttons copy.
  std::map<int, QPixmap> imgButtonData;  // 0, 1, 2, 3, 4 and 6
  std::map<int, QPixmap> imgMenuData;    // 0, 1 and 2
  QPixmap imgConvertData;
  QPixmap imgBrowseLight;
  QPixmap imgBrowseDark;
  QPixmap imgMinLight;
  QPixmap imgExitLight;
  QPixmap imgHelpLight;
  QPixmap imgButtonLight;
  QPixmap imgButton;

  // Form-level data kept for the window's handlers.
  std::string LastFolder;  // folder of the file last added through the open dialog
  int32_t ColourKey = 0;   // the colour made transparent, once the colour key is applied
  std::unique_ptr<DOSOutputs> objDOS;  // created by start-up
  std::unique_ptr<DOSOutputs> objSox;

  // The control of that design name ("cmbOF", "imgToolbar(6)"); nullptr for an unknown name or a
  // timer.
  QWidget* control(const std::string& name) const;

  // The window's current layout in twips and points, starting as the design. Start-up rescales
  // it and calls applyLayout().
  WindowDesign& layout() { return layout_; }
  const WindowDesign& layout() const { return layout_; }
  // Places and sizes the window and every control from layout(), converting twips to pixels at
  // the given twips per pixel, and gives each control with a font its font size.
  void applyLayout(double twipsPerPixelX = 15.0, double twipsPerPixelY = 15.0);

  // Makes the key colour of the skin transparent to sight and to the pointer: the skin is painted
  // with those pixels see-through (for compositors, which ignore a mask's shape for drawing) and
  // the window mask cuts them out (for input, and for X servers without a compositor).
  void applyColourKey();

  // Start-up, run once before the window is first shown: takes the one-instance lock, attaches
  // the skin, creates CD, objDOS and objSox, sets the default choices, reads setup.ini and
  // options.ini, rescales the layout for the screen and enables Timer3. Returns false, having
  // done nothing else, when another instance of the program is running: the caller then ends the
  // process with exit code 0 without showing the window. Every other step that fails is skipped.
  bool Form_Load();

  // The twips per pixel of the screen at start-up (15 before it), which applyLayout() was given.
  float twipsPerPixelX() const { return twipsPerPixelX_; }
  float twipsPerPixelY() const { return twipsPerPixelY_; }

  // Sets the progress bar's width in twips of the design (0 empty, 5415 full), whatever the
  // screen's resolution: at any resolution the full bar fills its track.
  void setImgPBWidth(float twips);

  // The window as the conversion engine reads and writes it.
  frmMainConversionWindow& conversionWindow() { return *conversionWindow_; }
  // objDOS's event handlers (progress display and completion).
  ProgressHandlers& progressHandlers() { return *progressHandlers_; }

  // The file queue: appends path (the bytes the file system gave) to lstFile and a row with the
  // path's text and its type text to LV.
  void AppendToQueue(const std::string& path);

  // The leading part of sPathIn up to and including its last "/"; "" when it holds none.
  static std::string ParsePath(const std::string& sPathIn);

 public slots:
  // One file through the dialog object CD; LastFolder remembers its folder.
  void imgAdd_Click();
  // One file through the open-file function.
  void picDrag_Click();
  // Every local file of a drop on the list view or the drop area, in the drop's order.
  void LV_OLEDragDrop(const QMimeData* Data);
  void picDrag_OLEDragDrop(const QMimeData* Data);
  // Removes the selected row of LV and its lstFile entry.
  void imgRemove_Click();
  // Empties the queue, processing pending messages once per row.
  void menuRemoveAll_Click();
  // One-shot: disables Timer3 and applies the colour key.
  void Timer3_Timer();

  // --- Starting a run, the run itself, and the exit (frmMainRun.cpp) ---
 public:
  // The progress bar's width in twips of the design, as setImgPBWidth last set it.
  float imgPBWidth() const;
  // True while ConvertFiles is under way.
  bool runUnderWay() const { return batchRun_ && batchRun_->running(); }
  // The unload handler: deletes the run's temporary files (a bounded number of tries each,
  // letting pending messages through between tries) and ends the process. Cancel is never set.
  void Form_Unload(int16_t& Cancel);
  // Installs how Form_Unload ends the process; an empty function goes back to the default, which
  // only makes the event loop quit (QCoreApplication::exit(0)). The program installs
  // endProcessAtOnce.
  static void setProcessEnd(std::function<void()> end);
  // Flushes the standard streams and ends the process with exit code 0 at once: no destructor,
  // handler or later statement runs, so a run under way on the stack goes no further.
  [[noreturn]] static void endProcessAtOnce();

 public slots:
  void imgStart_Click();
  void imgConvert_Click();
  void Timer1_Timer();
  void Timer2_Timer();
  void ConvertFiles();
  void imgExit_Click();

  // --- The toolbar, the popup menus, the command channel and the folder walk (frmMainMenus.cpp)
  // ---
  void imgToolbar_Click(int Index);
  void imgMenu_Click(int Index);
  void txtAction_Change();
  void AddFolder();

  // --- Window chrome, the output folder and the links (frmMainChrome.cpp) ---
  // Minimises the window; imgMin then shows the bare skin.
  void imgMin_Click();
  // Runs imgBrowse_Click.
  void cmdBrowse_Click();
  // The system's folder browser: txtPath becomes the chosen folder, or the program folder +
  // "/output" when the browser is cancelled or gives no file-system folder.
  void imgBrowse_Click();
  // Each opens its address through the shell: the tutorial page (and clears imgHelp's picture),
  // the home page, a new feedback mail. A shell that cannot open it changes nothing.
  void imgHelp_Click();
  void lblWeb_Click();
  void lblFeed_Click();
  // The pointer over the bare skin: with the left button held since it went down on the skin, the
  // window follows the pointer; then lblFeed loses its bold and every picture button is cleared.
  void Form_MouseMove(Qt::MouseButtons Button, const QPoint& globalPosition);
  // The hover looks: each gives its button the picture of its holder, or clears buttons.
  void imgToolbar_MouseMove(int Index);
  void imgToolbar_MouseDown(int Index);
  void imgConvert_MouseMove();
  void imgConvert_MouseDown();
  void imgMin_MouseMove();
  void imgExit_MouseMove();
  void lblFeed_MouseMove();
  void imgMenu_MouseMove(int Index);
  void imgBrowse_MouseMove();
  void imgBrowse_MouseDown();
  void imgHelp_MouseMove();
  void imgAdd_MouseDown();
  void imgRemove_MouseDown();
  void imgStart_MouseDown();
  // Lets pending window messages through; nothing else.
  void picDrag_MouseDown();

  // The skin picture drawn as the window's face.
  const QPixmap& skinPicture() const { return skin_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;  // runs Form_Unload (frmMainRun.cpp)

 private:
  // Makes the controls of the kinds the main window has alone.
  QWidget* createOwnControl(const ControlDesign& design, QWidget* parent);
  void fillHolders();
  // Narrows the face of the labels whose captions would not fit them (see frmMain.cpp).
  void fitCaptions();
  void connectHandlers();
  // Each connects the handlers of one of the files named above.
  void connectRunHandlers();
  void connectMenuHandlers();
  void connectChromeHandlers();
  void appendDroppedFiles(const QMimeData* Data);

  WindowDesign layout_;
  float twipsPerPixelX_ = 15.0f;
  float twipsPerPixelY_ = 15.0f;
  std::unique_ptr<frmMainConversionWindow> conversionWindow_;
  std::unique_ptr<ProgressHandlers> progressHandlers_;
  ControlWidgets controls_;
  QPixmap skin_;
  QPixmap keyedSkin_;  // the skin with its key colour see-through, once the key is applied
  std::unique_ptr<BatchRun> batchRun_;  // the run under way or the last one (frmMainRun.cpp)
  bool unloading_ = false;
};
