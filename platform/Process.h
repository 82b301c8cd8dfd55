// Starting a console tool from one command line, and the watch over the tools started so.
#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>

namespace platform {

// Starts the program named by the first argument of commandLine (split as splitCommandLine
// does; never through a shell) with stdout and stderr on outputFd, stdin from /dev/null and no
// other descriptor open, in the current directory. The process joins the started tools that
// isProcessRunning looks among. Returns the process id, or -1 with the system error in *error
// when the program cannot be started (missing, not executable, empty line).
pid_t startProcess(const std::string& commandLine, int outputFd, int* error);

// Lets go of a started process: reaps it when it has ended, else keeps it to be reaped by a later
// isProcessRunning, so no ended child of ours lingers as a zombie.
void releaseProcess(pid_t pid);

// Whether a live process (zombies do not count) that startProcess started, or a descendant of
// one, runs an executable of this name, compared in lower case on whole names. Processes that
// startProcess did not start never count. Reaps our own ended children first.
bool isProcessRunning(std::string_view exeName);

}  // namespace platform
