/*
 * Path helpers that split names at either separator, folder creation with missing parents, and a
 * file copy. CopyFromTo checks source and target, copies into a temporary file in the target's
 * folder, sets its permission bits, syncs it, and only then gives it the target name: by link()
 * when overwriting is not allowed, by rename() when it is.
 */
#include "FileFuncs.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SystemPath.h"

namespace {

// Whichever separator, '/' or '\', comes later wins, so paths written with either kind split the
// same way.
int LastSeparator(const CQelString& path) {
  int slash = path.ReverseFind('/');
  int back = path.ReverseFind('\\');
  return slash > back ? slash : back;
}

bool IsDir(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// write() may take fewer bytes than asked; the loop goes on from where it stopped and retries
// after EINTR, so only a real error returns false.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies every byte of in to out; false on any read or write error.
bool CopyBytes(int in, int out) {
  char buf[65536];
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (!WriteAll(out, buf, static_cast<size_t>(n))) return false;
  }
}

// Creates the folder after its missing parents; another process creating one meanwhile is fine.
bool MakeDirs(const std::string& p) {
  if (p.empty()) return false;
  if (IsDir(p)) return true;
  size_t slash = p.rfind('/');
  // Parents are made first by recursion: "a/b/c" makes "a", then "a/b", then "a/b/c". slash > 0
  // stops at the root of "/x", so "/" itself is never made.
  if (slash != std::string::npos && slash > 0 && !MakeDirs(p.substr(0, slash))) return false;
  // EEXIST is accepted because someone else may have made it meanwhile; the check below still
  // fails when that name is a file, not a folder.
  if (mkdir(p.c_str(), 0777) != 0 && errno != EEXIST) return false;
  return IsDir(p);
}

}  // namespace

namespace FileFuncs {

bool CreateDir(const CQelString& path) {
  std::string p = qel_path::ToSystemPath(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return MakeDirs(p);
}

bool IsDirExist(const CQelString& path) { return IsDir(qel_path::ToSystemPath(path)); }

CQelString ExtractFileNameWithExtFromPathName(const CQelString& path) {
  return path.Mid(LastSeparator(path) + 1);
}

CQelString ExtractPathNameWithoutExtFromPathName(const CQelString& path) {
  int dot = path.ReverseFind('.');
  // A dot counts only after the last separator: "a/b.txt" gives "a/b", while "d.v1/file" is
  // returned whole.
  return dot > LastSeparator(path) ? path.Left(dot) : path;
}

}  // namespace FileFuncs

namespace FileFuncsEx {

bool CopyFromTo(const CQelString& from, const CQelString& to, int flags) {
  std::string src = qel_path::ToSystemPath(from);
  std::string dst = qel_path::ToSystemPath(to);
  if (src.empty() || dst.empty()) return false;
  int in = qel_path::OpenRegularFile(src, O_RDONLY);
  if (in < 0) return false;
  struct stat srcStat, dstStat;
  bool ok = fstat(in, &srcStat) == 0 && S_ISREG(srcStat.st_mode);
  // An existing target is refused when it is the source itself (same device and inode), a folder,
  // or when overwriting was not asked for.
  if (ok && stat(dst.c_str(), &dstStat) == 0) {
    bool same = dstStat.st_dev == srcStat.st_dev && dstStat.st_ino == srcStat.st_ino;
    ok = !same && !S_ISDIR(dstStat.st_mode) && (flags & COPY_OVERWRITE) != 0;
  }
  if (!ok) {
    close(in);
    return false;
  }
  // A temporary file beside the target: the rename below is then atomic.
  size_t slash = dst.rfind('/');
  // The temporary file lies in the target's folder, or the current folder for a bare name, so link
  // and rename stay on one file system: "/out/a.bin" gives "/out/.copy-XXXXXX".
  std::string tmp = (slash == std::string::npos ? std::string() : dst.substr(0, slash + 1)) + ".copy-XXXXXX";
  int out = mkostemp(&tmp[0], O_CLOEXEC);
  if (out < 0) {
    close(in);
    return false;
  }
  // The source's permission bits go along, and fsync puts the data on disk before the name
  // appears.
  ok = CopyBytes(in, out) && fchmod(out, srcStat.st_mode & 07777) == 0 && fsync(out) == 0;
  close(in);
  // close() is checked too, since a write error can first show there.
  ok = close(out) == 0 && ok;
  if (ok && !(flags & COPY_OVERWRITE)) {
    // link() refuses an existing name, so a target created meanwhile is not replaced.
    ok = link(tmp.c_str(), dst.c_str()) == 0;
    unlink(tmp.c_str());
    return ok;
  }
  // rename() replaces an existing target in one step; on any failure the temporary file is
  // removed.
  ok = ok && rename(tmp.c_str(), dst.c_str()) == 0;
  if (!ok) unlink(tmp.c_str());
  return ok;
}

}  // namespace FileFuncsEx
