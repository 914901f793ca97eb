// Named mutexes as markers of a running program. A named mutex is an advisory lock (flock) on a
// file named after the mutex in the user's runtime folder ($XDG_RUNTIME_DIR, else /tmp); the
// system releases the lock when the process ends, so none outlives its program.
#pragma once

#include "WinTypes.h"

// Opens the mutex of that name and locks it for the caller. The last error is then 0, or
// ERROR_ALREADY_EXISTS (183) when another holder has it already; the handle is returned in both
// cases, as for an existing mutex. Null when the lock file cannot be opened (a name holding a
// folder separator, a file that is a symbolic link or not ours): the last error tells why.
// initialOwner is accepted and ignored: the lock is the mutex's existence, not its ownership.
HANDLE CreateMutex(void* securityAttributes, bool initialOwner, const unsigned short* name);
// Releases what CreateMutex opened (and its lock, when it held one); null is ignored.
void CloseMutex(HANDLE mutex);
