// Converts files to MP3 through the batch run and the program folder's tools, in a process of its
// own, as one Quorlin window would: batch_run <output folder> <file>... The temp root and the lock
// folder come from the environment (XDG_CACHE_HOME, XDG_RUNTIME_DIR). The end-of-run message, if
// any, goes to standard error. Exits 0 when the queue was emptied.
#include <string>

#include "FakeBatchRunWindow.h"
#include "engine/BatchRun.h"
#include "engine/DOSOutputs.h"
#include "engine/ProgressHandlers.h"
#include "platform/InstanceFolder.h"
#include "platform/PlainMessageLoop.h"
#include "platform/ProgramFolder.h"
#include "shared/SharedSettings.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  platform::setProgramFolder(QUORLIN_PROGRAM_DIR);
  platform::PlainMessageLoop loop;
  platform::setMessageLoop(&loop);
  shared::SoundReminder = 1;  // no chime

  FakeBatchRunWindow window;
  window.txtPath = argv[1];
  for (int i = 2; i < argc; ++i) window.queue(argv[i]);

  DOSOutputs objDOS;
  DOSOutputs objSox;
  ProgressHandlers handlers{window};
  objDOS.ReceiveOutputs = [&](const std::string& piece) { handlers.objDOS_ReceiveOutputs(piece); };
  objDOS.CommandOver = [&] { handlers.objDOS_CommandOver(); };
  BatchRun run{window, objDOS, objSox};
  run.ConvertFiles();

  platform::removeInstanceFolder();
  platform::setMessageLoop(nullptr);
  return window.lstFile.empty() ? 0 : 1;
}
