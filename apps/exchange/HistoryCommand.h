// The verb of the command-line host that reads a job-history file: "history".
#pragma once

#include <string>
#include <vector>

// Runs the verb with the arguments after its name and returns the exit code: 0 when the history
// was read, 1 when it could not be; usage errors are thrown as CUsageError.
int RunHistoryCommand(const std::vector<std::string>& args);
