/*
 * Reads and writes text files in UTF-16 (either byte order), UTF-8 or ANSI. OpenRead opens through
 * OpenStream, then Detect guesses the encoding from a byte order mark or the first bytes and
 * rewinds; ReadLine skips the mark once and passes each line to a wide or narrow reader, which
 * returns it as UTF-16. Create optionally writes the mark, and Write converts text into the chosen
 * encoding. A failed write stays recorded until Close reports it; the stdio buffer comes from
 * dlmalloc and is freed only after fclose.
 */
#include "TextFile.h"

#include <string>

#include "CodePage.h"
#include "SystemPath.h"

namespace {

// The next byte of a stream that only its CTextFile uses: no lock is taken for each byte, which
// would cost more than the byte itself when large files are read.
inline int NextByte(FILE* file) { return getc_unlocked(file); }

// Smaller sizes passed to the constructor are raised to this.
constexpr int kMinBufferSize = 16;

// Tab, LF, CR and printable ASCII; next to a zero byte such a byte suggests UTF-16 without a mark.
bool IsAsciiTextByte(int b) { return b == '\t' || b == '\n' || b == '\r' || (b >= 0x20 && b <= 0x7E); }

// Whether the stream from where it stands to its end is UTF-8 without zero bytes. It is read in
// chunks, so that a file of any size is checked in constant memory; the bytes of a character that
// a chunk cuts are checked again together with the next chunk.
bool RestIsUtf8WithoutZeros(FILE* f) {
  constexpr size_t kLongest = 4;  // bytes of the longest UTF-8 sequence
  char chunk[4096];
  size_t kept = 0;
  for (;;) {
    const size_t got = std::fread(chunk + kept, 1, sizeof chunk - kept, f);
    // A zero byte rejects the file; only the new bytes are searched, as the kept ones were
    // searched before.
    if (std::memchr(chunk + kept, 0, got)) return false;
    const size_t n = kept + got;
    // A short read means end of file, or an error that ferror reports below.
    const bool end = got < sizeof chunk - kept;
    // Before the end, the last three bytes wait for the next chunk since a sequence may be cut:
    // with 4096 bytes, decoding starts no sequence at 4093 or later, and the bytes from where it
    // stopped move to the front.
    const size_t whole = end ? n : n - (kLongest - 1);
    size_t i = 0;
    while (i < whole) {
      size_t length;
      if (qel_cp::DecodeUtf8(chunk + i, n - i, &length) == qel_cp::kNotUtf8) return false;
      i += length;
    }
    // At the end every byte was decoded; a read error still rejects the file.
    if (end) return !std::ferror(f);
    kept = n - i;
    std::memmove(chunk, chunk + i, kept);
  }
}

struct Detection {
  bool empty = true;
  CTextFile::EEncoding encoding = CTextFile::ENCODING_ANSI;
  int bomBytes = 0;
};

// Reads the file from its start to tell its encoding; leaves the position at the start.
Detection Detect(FILE* f) {
  Detection d;
  unsigned char head[3] = {0, 0, 0};
  size_t n = std::fread(head, 1, 3, f);
  d.empty = n == 0;
  if (n >= 2 && head[0] == 0xFF && head[1] == 0xFE) {
    d.encoding = CTextFile::ENCODING_UTF16LE;
    d.bomBytes = 2;
  } else if (n >= 2 && head[0] == 0xFE && head[1] == 0xFF) {
    d.encoding = CTextFile::ENCODING_UTF16BE;
    d.bomBytes = 2;
  } else if (n == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
    d.encoding = CTextFile::ENCODING_UTF8;
    d.bomBytes = 3;
  } else if (n >= 2 && IsAsciiTextByte(head[0]) && head[1] == 0) {
    d.encoding = CTextFile::ENCODING_UTF16LE;
  } else if (n >= 2 && head[0] == 0 && IsAsciiTextByte(head[1])) {
    d.encoding = CTextFile::ENCODING_UTF16BE;
  } else if (n > 0) {
    std::rewind(f);
    if (RestIsUtf8WithoutZeros(f)) d.encoding = CTextFile::ENCODING_UTF8;
  }
  // Back at the start; ReadLine skips the mark bytes itself.
  std::rewind(f);
  return d;
}

// Detection of the file at path; empty when it cannot be read.
Detection DetectPath(const CQelString& path) {
  CTextFile file(4096);
  Detection d;
  // A file that cannot be opened leaves empty set, so both IsUTF...File tests return false.
  if (file.OpenRead(path)) {
    d.empty = false;
    d.encoding = file.GetEncoding();
  }
  return d;
}

}  // namespace

CTextFile::CTextFile(int bufferSize)
    : m_nBufferSize(bufferSize < kMinBufferSize ? kMinBufferSize : bufferSize) {}

CTextFile::~CTextFile() { Close(); }

bool CTextFile::OpenStream(const CQelString& path, const char* mode) {
  Close();
  std::string name = qel_path::ToSystemPath(path);
  if (name.empty()) return false;
  // Only regular files are read: a FIFO or device would block the open or the reads for good.
  FILE* f = mode[0] == 'r' ? qel_path::OpenRegularStreamForReading(name) : std::fopen(name.c_str(), mode);
  if (!f) return false;
  // When this allocation fails the stream keeps stdio's own buffer and the open still succeeds.
  m_pBuffer = static_cast<char*>(dlmalloc(static_cast<size_t>(m_nBufferSize)));
  // setvbuf must come before any read or write on the stream.
  if (m_pBuffer) std::setvbuf(f, m_pBuffer, _IOFBF, static_cast<size_t>(m_nBufferSize));
  m_pFile = f;
  m_bWriteFailed = false;
  return true;
}

bool CTextFile::OpenRead(const CQelString& path) {
  if (!OpenStream(path, "rb")) return false;
  m_bWriting = false;
  Detection d = Detect(m_pFile);
  m_eEncoding = d.encoding;
  m_nBomBytes = d.bomBytes;
  return true;
}

bool CTextFile::Create(const CQelString& path, EEncoding encoding, bool writeBom) {
  if (!OpenStream(path, "wb")) return false;
  m_bWriting = true;
  m_eEncoding = encoding;
  // Mark bytes matter only to ReadLine, which a written file never uses.
  m_nBomBytes = 0;
  static const unsigned char kLe[] = {0xFF, 0xFE}, kBe[] = {0xFE, 0xFF}, kUtf8[] = {0xEF, 0xBB, 0xBF};
  if (!writeBom) return true;
  switch (encoding) {
    case ENCODING_UTF16LE:
      return WriteBytes(kLe, sizeof kLe);
    case ENCODING_UTF16BE:
      return WriteBytes(kBe, sizeof kBe);
    case ENCODING_UTF8:
      return WriteBytes(kUtf8, sizeof kUtf8);
    default:
      return true;
  }
}

bool CTextFile::WriteBytes(const void* data, size_t size) {
  if (!m_pFile || !m_bWriting) return false;
  // The failure is kept: from then on every WriteBytes returns false until Close.
  if (size && std::fwrite(data, 1, size, m_pFile) != size) m_bWriteFailed = true;
  return !m_bWriteFailed;
}

bool CTextFile::Write(const CQelString& text) {
  if (!m_pFile || !m_bWriting) return false;
  const unsigned short* units = text;
  size_t n = static_cast<size_t>(text.GetLength());
  std::string bytes;
  if (m_eEncoding == ENCODING_UTF16LE || m_eEncoding == ENCODING_UTF16BE) {
    // Two bytes per unit, in the encoding's order: 0x20AC is AC 20 in UTF16LE and 20 AC in
    // UTF16BE.
    bytes.resize(2 * n);
    bool le = m_eEncoding == ENCODING_UTF16LE;
    for (size_t i = 0; i < n; ++i) {
      bytes[2 * i + (le ? 0 : 1)] = static_cast<char>(units[i] & 0xFF);
      bytes[2 * i + (le ? 1 : 0)] = static_cast<char>(units[i] >> 8);
    }
  } else if (m_eEncoding == ENCODING_UTF8) {
    qel_cp::Utf16ToEncoding("UTF-8", units, n, bytes);
  } else {
    qel_cp::Utf16ToAnsi(units, n, bytes);
  }
  return WriteBytes(bytes.data(), bytes.size());
}

// Lines always end in CR LF, which in UTF-16 is four bytes.
bool CTextFile::WriteLine(const CQelString& text) { return Write(text) && Write(CQelString(u"\r\n")); }

int CTextFile::ReadBytes(void* buffer, int count) {
  if (!m_pFile || m_bWriting || !buffer || count <= 0) return 0;
  return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(count), m_pFile));
}

bool CTextFile::ReadUnit(unsigned short& unit) {
  int a = NextByte(m_pFile);
  if (a == EOF) return false;
  int b = NextByte(m_pFile);
  if (b == EOF) return false;  // a dangling odd byte is not a character
  unit = m_eEncoding == ENCODING_UTF16LE ? static_cast<unsigned short>(a | (b << 8))
                                         : static_cast<unsigned short>((a << 8) | b);
  return true;
}

bool CTextFile::ReadWideLine(CQelString& line) {
  unsigned short u;
  if (!ReadUnit(u)) return false;
  std::u16string text;
  while (u != '\n') {
    if (u == '\r') {
      // A CR is followed by a look at the next unit; unless it is LF, the stream goes back to it,
      // so CR LF and a lone CR each end one line.
      long pos = std::ftell(m_pFile);
      unsigned short next;
      if (ReadUnit(next) && next != '\n') std::fseek(m_pFile, pos, SEEK_SET);
      break;
    }
    text += static_cast<char16_t>(u);
    // End of file ends the last line even without a line break; it is still returned.
    if (!ReadUnit(u)) break;
  }
  line = CQelString(reinterpret_cast<const unsigned short*>(text.data()), static_cast<int>(text.size()));
  return true;
}

bool CTextFile::ReadNarrowLine(CQelString& line) {
  int c = NextByte(m_pFile);
  if (c == EOF) return false;
  std::string bytes;
  while (c != '\n' && c != EOF) {
    if (c == '\r') {
      int next = NextByte(m_pFile);
      // One byte of push-back suffices to return a byte that is not LF.
      if (next != '\n' && next != EOF) std::ungetc(next, m_pFile);
      break;
    }
    bytes += static_cast<char>(c);
    c = NextByte(m_pFile);
  }
  std::u16string text;
  if (m_eEncoding == ENCODING_UTF8)
    qel_cp::EncodingToUtf16("UTF-8", bytes.data(), bytes.size(), text);
  else
    qel_cp::AnsiToUtf16(bytes.data(), bytes.size(), text);
  line = CQelString(reinterpret_cast<const unsigned short*>(text.data()), static_cast<int>(text.size()));
  return true;
}

bool CTextFile::ReadLine(CQelString& line) {
  if (!m_pFile || m_bWriting) return false;
  // Position 0 occurs only before the first read after opening, so the mark is skipped once.
  if (m_nBomBytes && std::ftell(m_pFile) == 0) std::fseek(m_pFile, m_nBomBytes, SEEK_SET);
  bool wide = m_eEncoding == ENCODING_UTF16LE || m_eEncoding == ENCODING_UTF16BE;
  return wide ? ReadWideLine(line) : ReadNarrowLine(line);
}

bool CTextFile::Close() {
  if (!m_pFile) return true;
  bool ok = !m_bWriteFailed;
  // Flushing first makes a failed write of buffered text count in the result.
  if (m_bWriting && std::fflush(m_pFile) != 0) ok = false;
  if (std::fclose(m_pFile) != 0) ok = false;
  m_pFile = nullptr;
  // The buffer is freed only after fclose, since the stream uses it until then.
  dlfree(m_pBuffer);
  m_pBuffer = nullptr;
  m_bWriting = false;
  m_bWriteFailed = false;
  return ok;
}

bool CTextFile::IsUTF16File(const CQelString& path) {
  Detection d = DetectPath(path);
  return !d.empty && (d.encoding == ENCODING_UTF16LE || d.encoding == ENCODING_UTF16BE);
}

bool CTextFile::IsUTF8File(const CQelString& path) {
  Detection d = DetectPath(path);
  return !d.empty && d.encoding == ENCODING_UTF8;
}
