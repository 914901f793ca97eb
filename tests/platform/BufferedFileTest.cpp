/*
 * Exercises CBufferedFile, a file wrapper whose buffer size is given at Open, on real files inside
 * a TempDir. The tests cover reading, writing and seeking through the buffer, the accepted modes
 * and paths, opening links, FIFOs and folders, and write failures set up through
 * qel_file_test::SetWriteLimit. Seek takes an unsigned offset, so a backward move passes a
 * negative number cast to uint64_t. The randomized test replays every step on an in-memory copy of
 * the file and compares the two.
 */
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>

#include "BufferedFile.h"
#include "support/TestSupport.h"

TEST(BufferedFile, ReadsWritesAndSeeksThroughItsBuffer) {
  TempDir tmp;
  const std::string path = tmp.Path("data.bin");
  CBufferedFile file;
  ASSERT_TRUE(file.Open(path.c_str(), "w+b", 16));
  std::string block(100000, 'x');
  // Write returns the count of whole items written: here one item of 100000 bytes through a
  // 16-byte buffer.
  EXPECT_EQ(1u, file.Write(block.data(), block.size(), 1));
  ASSERT_TRUE(file.Seek(10, CBufferedFile::SEEK_FROM_BEGIN));
  EXPECT_EQ(3u, file.Write("abc", 1, 3));
  ASSERT_TRUE(file.Seek(0, CBufferedFile::SEEK_FROM_END));
  EXPECT_EQ(100000u, file.Tell());
  // From the end at 100000, a move of -99990 lands on 10, where "abc" was written.
  ASSERT_TRUE(file.Seek(static_cast<uint64_t>(-99990), CBufferedFile::SEEK_FROM_CURRENT));
  char read[4] = {};
  EXPECT_EQ(3u, file.Read(read, 1, 3));
  EXPECT_STREQ("abc", read);
  EXPECT_EQ(0u, file.Read(read, 1, 0));
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.IsOpen());
  // After Close, Read yields nothing and Tell reports UINT64_MAX.
  EXPECT_EQ(0u, file.Read(read, 1, 1));
  EXPECT_EQ(UINT64_MAX, file.Tell());
}

TEST(BufferedFile, ModesPathsAndRemoval) {
  TempDir tmp;
  tmp.Write("f.txt", "content");
  CBufferedFile file;
  // Rejected modes include append, doubled or unknown letters, and the empty mode.
  for (const char* mode : {"a", "ab", "r++", "rbb", "x", "", "rx", "wxx"})
    EXPECT_FALSE(file.Open(tmp.Path("f.txt").c_str(), mode)) << mode;
  EXPECT_FALSE(file.Open(nullptr, "rb"));
  EXPECT_FALSE(file.Open(tmp.Path("missing").c_str(), "rb"));
  // A '\' separates folders like '/'.
  std::string backslashed = tmp.Path() + "\\f.txt";
  ASSERT_TRUE(file.Open(backslashed.c_str(), "rb"));
  char buffer[8] = {};
  EXPECT_EQ(7u, file.Read(buffer, 1, sizeof buffer));
  // A file opened with "rb" refuses writes.
  EXPECT_EQ(0u, file.Write("x", 1, 1));
  file.Close();
  // "rb+" overwrites in place without truncating, so "content" becomes "Content".
  ASSERT_TRUE(file.Open(tmp.Path("f.txt").c_str(), "rb+"));
  EXPECT_EQ(1u, file.Write("C", 1, 1));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ("Content", tmp.Read("f.txt"));
  EXPECT_TRUE(CBufferedFile::Remove(backslashed.c_str()));
  // The second Remove fails because the file is already gone.
  EXPECT_FALSE(CBufferedFile::Remove(backslashed.c_str()));
}

// Random reads, writes and seeks at changing positions, checked step by step against the same
// operations on a copy of the file in memory, for buffers smaller and larger than the moves.
TEST(BufferedFile, AgreesWithAPlainFileUnderRandomAccess) {
  TempDir tmp;
  for (size_t bufferSize : {16u, 37u, 4096u}) {
    SCOPED_TRACE(bufferSize);
    const std::string path = tmp.Path("random.bin");
    std::string model(5000, '\0');
    // The byte pattern i * 7 makes a byte read from the wrong offset show up in the comparison.
    for (size_t i = 0; i < model.size(); ++i) model[i] = static_cast<char>(i * 7);
    tmp.Write("random.bin", model);
    CBufferedFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "r+b", bufferSize));
    // Seeding with the buffer size makes each run repeat the same sequence of operations.
    std::mt19937 random(static_cast<unsigned>(bufferSize));
    uint64_t pos = 0;
    for (int step = 0; step < 3000; ++step) {
      SCOPED_TRACE(step);
      // Every 50th step uses a length of up to three buffers plus 100 bytes; other steps stay
      // under 60.
      const size_t length = random() % (step % 50 == 0 ? 3 * bufferSize + 100 : 60);
      switch (random() % 6) {
        case 0: {
          // The position may land up to 40 bytes past the end of the file.
          pos = random() % (model.size() + 40);
          ASSERT_TRUE(file.Seek(pos, CBufferedFile::SEEK_FROM_BEGIN));
          break;
        }
        case 1: {
          const int64_t delta = static_cast<int64_t>(random() % 200) - 100;
          // A move to before the start must fail and leave the position where it was, so pos is
          // not updated here; the check after the switch confirms it.
          if (static_cast<int64_t>(pos) + delta < 0) {
            EXPECT_FALSE(file.Seek(static_cast<uint64_t>(delta), CBufferedFile::SEEK_FROM_CURRENT));
          } else {
            ASSERT_TRUE(file.Seek(static_cast<uint64_t>(delta), CBufferedFile::SEEK_FROM_CURRENT));
            pos = static_cast<uint64_t>(static_cast<int64_t>(pos) + delta);
          }
          break;
        }
        case 2: {
          const uint64_t back = random() % 30;
          ASSERT_TRUE(
              file.Seek(static_cast<uint64_t>(-static_cast<int64_t>(back)), CBufferedFile::SEEK_FROM_END));
          pos = model.size() - back;
          break;
        }
        case 3:
        case 4: {
          // Items of 4 bytes: a partial item at the end is read but not counted.
          const size_t item = step % 3 == 0 ? 4 : 1;
          std::string got(length, '?');
          const size_t items = file.Read(&got[0], item, length / item);
          // At or past the end, nothing can be read.
          const size_t available = pos < model.size() ? model.size() - pos : 0;
          const size_t bytes = std::min(available, length / item * item);
          EXPECT_EQ(bytes / item, items);
          EXPECT_EQ(model.substr(pos < model.size() ? pos : model.size(), bytes), got.substr(0, bytes));
          pos += bytes;
          break;
        }
        default: {
          std::string data(length, '\0');
          for (char& c : data) c = static_cast<char>('a' + random() % 26);
          EXPECT_EQ(length, file.Write(data.data(), 1, length));
          if (length > 0) {
            // A write past the end leaves zero bytes in the gap, so the model is padded the same
            // way before its bytes are replaced.
            if (pos > model.size()) model.resize(pos, '\0');
            model.replace(pos, std::min(length, model.size() - pos), data);
            pos += length;
          }
          if (step % 97 == 0) {
            EXPECT_TRUE(file.Flush());
          }
          break;
        }
      }
      // After every step, the file's position must match the model's.
      ASSERT_EQ(pos, file.Tell());
    }
    EXPECT_TRUE(file.Close());
    // After Close, the file on disk must equal the model, which shows that every buffered write
    // reached it.
    EXPECT_EQ(model, tmp.Read("random.bin"));
  }
}

TEST(BufferedFile, WriteOnlyFilesAndSeeksBeforeTheStart) {
  TempDir tmp;
  const std::string path = tmp.Path("w.bin");
  CBufferedFile file;
  ASSERT_TRUE(file.Open(path.c_str(), "wb", 16));
  // Two items of 10 bytes each, so 20 bytes are written.
  EXPECT_EQ(2u, file.Write("0123456789abcdef0123", 10, 2));
  char read[4] = {};
  EXPECT_EQ(0u, file.Read(read, 1, 1));
  // 21 bytes back from the end at 20 would be -1, so the seek fails. The huge offset from the
  // beginning fails too, and the position stays at 20.
  EXPECT_FALSE(file.Seek(static_cast<uint64_t>(-21), CBufferedFile::SEEK_FROM_END));
  EXPECT_FALSE(file.Seek(static_cast<uint64_t>(-1), CBufferedFile::SEEK_FROM_BEGIN));
  EXPECT_EQ(20u, file.Tell());
  // A write past the end leaves zero bytes in the gap, as the system does.
  ASSERT_TRUE(file.Seek(25, CBufferedFile::SEEK_FROM_BEGIN));
  EXPECT_EQ(1u, file.Write("Z", 1, 1));
  ASSERT_TRUE(file.Seek(0, CBufferedFile::SEEK_FROM_BEGIN));
  EXPECT_EQ(1u, file.Write("X", 1, 1));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(std::string("X123456789abcdef0123") + std::string(5, '\0') + "Z", tmp.Read("w.bin"));
}

// "x" makes new files only; a file opened for writing is never reached through a symbolic link
// (reading follows one); and only regular files open, without waiting: a FIFO without a writer
// would block the open for good.
TEST(BufferedFile, NewFilesLinksAndFilesThatAreNoRegularFiles) {
  TempDir tmp;
  tmp.Write("target", "keep");
  tmp.MakeFolder("folder");
  ASSERT_EQ(0, symlink(tmp.Path("target").c_str(), tmp.Path("link").c_str()));
  ASSERT_EQ(0, symlink(tmp.Path("nowhere").c_str(), tmp.Path("dangling").c_str()));
  ASSERT_EQ(0, mkfifo(tmp.Path("fifo").c_str(), 0600));
  CBufferedFile file;
  struct TCase {
    const char* name;
    const char* mode;
    bool opens;
  };
  const TCase cases[] = {
      {"link", "rb", true},      {"link", "wb", false},      {"link", "r+b", false},   {"link", "wbx", false},
      {"dangling", "wb", false}, {"dangling", "wbx", false}, {"target", "wbx", false}, {"new", "wbx", true},
      {"fifo", "rb", false},     {"fifo", "wb", false},      {"folder", "rb", false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(c.opens, file.Open(tmp.Path(c.name).c_str(), c.mode)) << c.name << ' ' << c.mode;
    // Close runs after every case, including failed opens, so each case starts with a closed file.
    file.Close();
  }
  // Failed opens through the links leave the target's text unchanged and create nothing where the
  // dangling link points.
  EXPECT_EQ("keep", tmp.Read("target"));
  EXPECT_FALSE(tmp.Exists("nowhere"));
}

// The test seam's full file system: writes beyond the limit fail, in the middle of a write too,
// and the failure shows at the flush and the close that hand the bytes to the system.
TEST(BufferedFile, WriteLimitFailsWritesFlushesAndCloses) {
  TempDir tmp;
  CBufferedFile file;
  ASSERT_TRUE(file.Open(tmp.Path("limited").c_str(), "wb", 16));
  qel_file_test::SetWriteLimit(20);
  EXPECT_EQ(1u, file.Write("0123456789", 10, 1));
  EXPECT_TRUE(file.Flush());
  EXPECT_EQ(0, file.GetError());
  // These 16 bytes fit in the buffer, so the Write call itself succeeds. The Flush then crosses
  // the 20-byte limit and fails with ENOSPC.
  EXPECT_EQ(1u, file.Write("0123456789abcdef", 16, 1));
  EXPECT_FALSE(file.Flush());
  EXPECT_EQ(ENOSPC, file.GetError());
  EXPECT_FALSE(file.Close());
  // The limit is set back to -1 before the file is read back.
  qel_file_test::SetWriteLimit(-1);
  // The file holds exactly the 20 bytes that fit: the first write, then the first 10 bytes of the
  // second.
  EXPECT_EQ("01234567890123456789", tmp.Read("limited"));
}
