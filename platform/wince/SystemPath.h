// Paths as the file system takes them: UTF-8 bytes with '/' between folders. The system names
// files in UTF-16 and accepts '\' as a folder separator, as the original platform did.
#pragma once

#include <cstdio>
#include <string>

namespace qel_path {
// The UTF-16 path as UTF-8 bytes (whatever the ANSI code page is), every '\' turned into '/'.
// Null gives the empty string.
std::string ToSystemPath(const unsigned short* path);
// UTF-8 bytes of the file system as UTF-16.
std::u16string FromSystemPath(const char* path);
// True when the file system has an entry (file, folder or other) of that name.
bool PathExists(const unsigned short* path);
// True when the entry of that name is a symbolic link (the link itself is examined).
bool IsSymbolicLink(const unsigned short* path);
// True when the name leads to a regular file (through symbolic links).
bool IsRegularFile(const unsigned short* path);
// open(2) for a regular file only: a folder is refused with EISDIR and a FIFO, device or socket
// with EINVAL, and the open itself never waits (a FIFO without writer would block it for good).
// The descriptor is close-on-exec and blocking. -1 with errno set on failure.
int OpenRegularFile(const std::string& systemPath, int flags, int mode = 0666);
// The same as a stream for reading (fopen mode "rb"); null on failure.
std::FILE* OpenRegularStreamForReading(const std::string& systemPath);
}  // namespace qel_path
