// What a command-line host needs of the terminal: whether a stream is a terminal, a stop flag
// that Ctrl-C and SIGTERM set, and one answer line read from the user.
#pragma once

#include <atomic>
#include <string>

namespace qel_console {

// How long a job may take to stop after SIGTERM before the process ends without it.
constexpr int kTerminationGraceMilliseconds = 2000;

// True when the standard stream (0 input, 1 output, 2 error) is a terminal.
bool IsTerminal(int stream);
// From now on SIGINT (Ctrl-C) and SIGTERM store true into flag, so that a running job stops at its
// next step. A job that does not stop does not keep the process: kTerminationGraceMilliseconds
// after SIGTERM, or at a second Ctrl-C, the termination cleanup runs and the process ends by the
// signal. When the host gives the flag back (null restores the default handling) after a SIGTERM,
// the process ends by it then. The cleanup runs on a thread of its own, never in the handler.
void SetInterruptFlag(std::atomic<bool>* flag);
// What runs before the process ends that way, such as removing what an export wrote; null for
// nothing. It is not called once this returned with another cleanup or null.
void SetTerminationCleanup(void (*cleanup)(void* context), void* context);
// Reads one line from standard input without its line end; false at the end of input.
bool ReadAnswerLine(std::string& line);

}  // namespace qel_console
