/*
 * Turns UTF-16 paths into the UTF-8, '/'-separated bytes that the POSIX calls take, and back
 * again. The existence and type checks all go through ToSystemPath, so a null path gives the empty
 * string and they report false. OpenRegularFile opens only regular files and hands back a blocking
 * descriptor.
 */
#include "SystemPath.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CodePage.h"

namespace qel_path {

std::string ToSystemPath(const unsigned short* path) {
  std::string out;
  if (!path) return out;
  size_t n = 0;
  while (path[n]) ++n;
  // The encoding is fixed to UTF-8 whatever the ANSI code page is, so the same UTF-16 name always
  // gives the same bytes.
  qel_cp::Utf16ToEncoding("UTF-8", path, n, out);
  // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so a '\' byte here can only be a
  // real backslash.
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::u16string FromSystemPath(const char* path) {
  std::u16string out;
  if (path) qel_cp::EncodingToUtf16("UTF-8", path, std::char_traits<char>::length(path), out);
  return out;
}

bool PathExists(const unsigned short* path) {
  const std::string p = ToSystemPath(path);
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still counts as existing.
  return !p.empty() && lstat(p.c_str(), &st) == 0;
}

bool IsSymbolicLink(const unsigned short* path) {
  const std::string p = ToSystemPath(path);
  struct stat st;
  return !p.empty() && lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsRegularFile(const unsigned short* path) {
  const std::string p = ToSystemPath(path);
  struct stat st;
  return !p.empty() && stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int OpenRegularFile(const std::string& systemPath, int flags, int mode) {
  if (systemPath.empty()) {
    errno = ENOENT;
    return -1;
  }
  int fd;
  do {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once instead of hanging.
    fd = ::open(systemPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st = {};
  // st starts zeroed, so when fstat fails S_ISDIR is false and the error becomes EINVAL.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  const int status = fcntl(fd, F_GETFL);
  // Clearing O_NONBLOCK makes later reads and writes block again.
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

std::FILE* OpenRegularStreamForReading(const std::string& systemPath) {
  const int fd = OpenRegularFile(systemPath, O_RDONLY);
  if (fd < 0) return nullptr;
  std::FILE* stream = fdopen(fd, "rb");
  // fdopen takes no ownership when it fails, so the descriptor is closed here.
  if (!stream) ::close(fd);
  return stream;
}

}  // namespace qel_path
