/*
 * Implements CFile over a POSIX descriptor. Open turns the mode flags into open(2) flags, opens
 * only regular files through qel_path, and on failure fills the exception with a cause from
 * ErrnoToCause. Read, Write, Seek and the size queries then work on m_hFile until Close sets it
 * back to hFileNull. Remove reports failure by throwing instead of returning false.
 */
#include "WinFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "SystemPath.h"

// Any errno not listed becomes generic. EISDIR, which OpenRegularFile gives for a folder, counts
// as accessDenied.
int CFileException::ErrnoToCause(int osError) {
  switch (osError) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return accessDenied;
    case ENOSPC:
    case EDQUOT:
      return diskFull;
    default:
      return generic;
  }
}

bool CFile::Open(const unsigned short* fileName, unsigned openFlags, CFileException* error) {
  // Closing first means a reopened CFile never keeps its earlier descriptor or name.
  Close();
  int flags = O_CLOEXEC;
  // modeReadWrite wins when modeWrite is also set.
  if (openFlags & modeReadWrite)
    flags |= O_RDWR;
  else if (openFlags & modeWrite)
    flags |= O_WRONLY;
  else
    flags |= O_RDONLY;
  if (openFlags & modeCreate) {
    flags |= O_CREAT;
    // With modeCreate, an existing file is emptied unless modeNoTruncate is given.
    if (!(openFlags & modeNoTruncate)) flags |= O_TRUNC;
  }
  // Only regular files: a FIFO or device would block the open or every read after it.
  const int fd = qel_path::OpenRegularFile(qel_path::ToSystemPath(fileName), flags);
  if (fd < 0) {
    // The exception keeps both the mapped cause and the raw errno.
    if (error) *error = CFileException(CFileException::ErrnoToCause(errno), errno, CQelString(fileName));
    return false;
  }
  m_hFile = fd;
  m_strFileName = fileName;
  return true;
}

void CFile::Close() noexcept {
  if (m_hFile != hFileNull) ::close(m_hFile);
  m_hFile = hFileNull;
  m_strFileName.Empty();
}

void CFile::Flush() noexcept {
  if (m_hFile != hFileNull) ::fsync(m_hFile);
}

// Loops over short reads until count bytes arrive. A result below count means end of file or an
// error, which cannot be told apart.
unsigned CFile::Read(void* buffer, unsigned count) noexcept {
  if (m_hFile == hFileNull || !buffer) return 0;
  char* p = static_cast<char*>(buffer);
  unsigned done = 0;
  while (done < count) {
    size_t want = count - done;
    // Each read asks for at most SSIZE_MAX bytes, because a larger request has an
    // implementation-defined result.
    if (want > SSIZE_MAX) want = SSIZE_MAX;
    const ssize_t r = ::read(m_hFile, p + done, want);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<unsigned>(r);
  }
  return done;
}

// A null buffer is accepted only with a count of 0. A zero-byte write counts as failure, so the
// loop cannot spin.
bool CFile::Write(const void* buffer, unsigned count) noexcept {
  if (m_hFile == hFileNull || (!buffer && count)) return false;
  const char* p = static_cast<const char*>(buffer);
  unsigned done = 0;
  while (done < count) {
    const ssize_t r = ::write(m_hFile, p + done, count - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += static_cast<unsigned>(r);
  }
  return true;
}

int64_t CFile::Seek(int64_t offset, unsigned from) noexcept {
  if (m_hFile == hFileNull) return -1;
  int whence;
  switch (from) {
    case begin:
      whence = SEEK_SET;
      break;
    case current:
      whence = SEEK_CUR;
      break;
    case end:
      whence = SEEK_END;
      break;
    // Any other origin fails with -1 and the position does not move.
    default:
      return -1;
  }
  const off_t r = ::lseek(m_hFile, static_cast<off_t>(offset), whence);
  return r < 0 ? -1 : static_cast<int64_t>(r);
}

uint64_t CFile::GetPosition() const noexcept {
  if (m_hFile == hFileNull) return 0;
  const off_t r = ::lseek(m_hFile, 0, SEEK_CUR);
  // A failed lseek gives 0, the same as the start of the file.
  return r < 0 ? 0 : static_cast<uint64_t>(r);
}

uint64_t CFile::GetLength() const noexcept {
  struct stat st;
  // fstat gives the current size, so bytes just written through this descriptor are included.
  if (m_hFile == hFileNull || fstat(m_hFile, &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

void CFile::Remove(const unsigned short* fileName) {
  const std::string path = qel_path::ToSystemPath(fileName);
  // A null or empty name throws fileNotFound without calling unlink.
  if (path.empty()) throw CFileException(CFileException::fileNotFound, ENOENT, CQelString(fileName));
  if (::unlink(path.c_str()) != 0) {
    const int err = errno;
    throw CFileException(CFileException::ErrnoToCause(err), err, CQelString(fileName));
  }
}
