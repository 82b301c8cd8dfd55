// frmMain's load handler: everything the window and the program need before it is first shown.
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <memory>

#include "dialogs/CCommonDialogs.h"
#include "engine/DOSOutputs.h"
#include "engine/ProgressHandlers.h"
#include "mainwindow/HomePage.h"
#include "mainwindow/Rescale.h"
#include "mainwindow/SetupFile.h"
#include "mainwindow/SkinModule.h"
#include "mainwindow/frmMain.h"
#include "platform/InstanceFolder.h"
#include "platform/MessageBox.h"
#include "platform/MessageLoop.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "platform/SingleInstance.h"
#include "platform/TempRoot.h"
#include "shared/OptionsFile.h"
#include "shared/SharedSettings.h"
#include "widgets/ClickLabel.h"
#include "widgets/TextColour.h"

namespace {

// The colour of the two links.
const QColor kLinkColour(48, 70, 84);

QString defaultOutputFolder() {
  return QString::fromStdString(platform::programFolder()) + "/output";
}

// The one dialog object of the process; a later start-up (in tests) replaces it.
std::unique_ptr<CCommonDialogs>& dialogObject() {
  static std::unique_ptr<CCommonDialogs> object;
  return object;
}

// Tells the user, once, that the usual folder for the temporary files was refused and why.
void tellOfRefusedTempRoot() {
  const auto refusal = platform::tempRootRefusal();
  if (!refusal) return;
  const std::string because = refusal->refused + " cannot be used: " + refusal->why + ".";
  const std::string text =
      refusal->fallbackServes()
          ? "Quorlin keeps its temporary files in " + refusal->fallback + " for now. " + because
          : "Quorlin has no private folder for its temporary files, so FLAC files cannot be "
            "converted. " +
                because + " " + refusal->fallback +
                " cannot be used either: " + refusal->fallbackWhy + ".";
  platform::messageBoxes().show(text, platform::kAppTitle, platform::kMbIconExclamation);
}

}  // namespace

bool frmMain::Form_Load() {
  // One instance at a time: a second one ends at once, without a window.
  if (platform::anotherInstanceRunning()) return false;

  // The skin.
  SkinH_Attach();
  SkinH_Aero(this);

  // The dialog object, modal to this window.
  dialogObject() = std::make_unique<CCommonDialogs>();
  shared::CD = dialogObject().get();
  shared::CD->Init(this);

  // Pending messages (the window is not visible yet and no timer runs).
  platform::messageLoop().processPending();

  // The progress bar is empty.
  setImgPBWidth(0);

  // The two console runners: objDOS reports to the progress and completion handlers, objSox's
  // events reach no handler.
  objDOS = std::make_unique<DOSOutputs>();
  objDOS->ReceiveOutputs = [this](const std::string& CommandOutputs) {
    progressHandlers_->objDOS_ReceiveOutputs(CommandOutputs);
  };
  objDOS->CommandOver = [this] { progressHandlers_->objDOS_CommandOver(); };
  objSox = std::make_unique<DOSOutputs>();

  // The default choices.
  cmbBR->setCurrentIndex(7);       // "128"
  cmbR->setCurrentIndex(1);        // "44100"
  cmbChannel->setCurrentIndex(1);  // "Stereo"
  cmbOF->setCurrentIndex(0);       // "MP3"
  txtPath->setText(defaultOutputFolder());

  // The links' colour.
  setEnabledTextColour(lblWeb, kLinkColour);
  setEnabledTextColour(lblFeed, kLinkColour);

  // The last choices, when setup.ini is there.
  loadSetupFile(*this);

  // An empty folder falls back to the default.
  if (txtPath->text().isEmpty()) txtPath->setText(defaultOutputFolder());

  // The home-page link.
  const std::string_view address = shownAddress(kHomePage);
  lblWeb->setCaption(QStringLiteral("Quorlin - ") +
                     QString::fromLatin1(address.data(), static_cast<qsizetype>(address.size())));

  // Pending messages.
  platform::messageLoop().processPending();

  // The shared settings from options.ini.
  shared::LoadOptions();

  // Rescaling for the screen.
  twipsPerPixelX_ = platform::twipsPerPixelX();
  twipsPerPixelY_ = platform::twipsPerPixelY();
  rescaleLayout(layout(), twipsPerPixelX_, twipsPerPixelY_);
  applyLayout(twipsPerPixelX_, twipsPerPixelY_);

  // A repaint of the window.
  update();

  // The colour key follows once the window is shown.
  Timer3->start();

  // The folder of this Quorlin's temporary files, made now; a start first removes what Quorlins
  // that ended without tidying up (a crash) left in the temp root. FLAC files fail as without a
  // temp root when it cannot be made.
  platform::instanceFolder();

  // The user hears once when the temporary files cannot go where they usually go.
  tellOfRefusedTempRoot();
  return true;
}
