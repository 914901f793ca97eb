#include "WinMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>

#include "SystemPath.h"
#include "WinError.h"

namespace {

struct TMutex {
  int fd;
};

std::string RuntimeFolder() {
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  return folder && *folder ? std::string(folder) : std::string("/tmp");
}

}  // namespace

HANDLE CreateMutex(void*, bool, const unsigned short* name) {
  const std::string file = qel_path::ToSystemPath(name);
  // The original names may hold a backslash; here any folder separator would leave the folder.
  if (file.empty() || file.find('/') != std::string::npos) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  // Never through a symbolic link, and readable by the user alone: a file that someone else
  // planted under the name cannot be used to hold the lock.
  const int fd =
      open((RuntimeFolder() + "/" + file).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  TMutex* mutex = new (std::nothrow) TMutex{fd};
  if (!mutex) {
    close(fd);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  int locked;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  SetLastError(locked == 0 ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
  return mutex;
}

void CloseMutex(HANDLE mutex) {
  if (!mutex) return;
  TMutex* held = static_cast<TMutex*>(mutex);
  close(held->fd);
  delete held;
}
