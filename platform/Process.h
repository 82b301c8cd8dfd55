// Starting a console tool from one command line, and the system's list of running processes.
#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>

namespace platform {

// Starts the program named by the first argument of commandLine (split as splitCommandLine
// does; never through a shell) with stdout and stderr on outputFd and stdin from /dev/null, in
// the current directory. Returns the process id, or -1 with the system error in *error when the
// program cannot be started (missing, not executable, empty line).
pid_t startProcess(const std::string& commandLine, int outputFd, int* error);

// Lets go of a started process: reaps it when it has ended, else keeps it to be reaped by a later
// isProcessRunning, so no ended child of ours lingers as a zombie.
void releaseProcess(pid_t pid);

// Whether a live process (zombies do not count) runs an executable of this name, compared in
// lower case on whole names. Reaps our own ended children first.
bool isProcessRunning(std::string_view exeName);

}  // namespace platform
