// CDxfReader: the group pairs of a drawing exchange file (ASCII of any version, or binary with
// one- or two-byte group codes), one after the other in a single pass. Lines may be of any length;
// numbers are read without the process locale.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace dxf {

enum class EValueType { STRING, DOUBLE, INT16, INT32, INT64, BOOL, CHUNK, UNKNOWN };

// The type of the values of a group code.
EValueType ValueTypeOf(int code);

// Locale-free number text: surrounding blanks allowed, the whole rest must be the number.
bool ParseDouble(const char* text, size_t length, double& value);
// An integer, also written with a fraction of zero ("3.0"), as some writers do.
bool ParseInteger(const char* text, size_t length, long long& value);

class CByteSource {
 public:
  virtual ~CByteSource() = default;
  // Up to size bytes; 0 at the end.
  virtual size_t Read(char* buffer, size_t size) = 0;
};

class CFileSource : public CByteSource {
 public:
  explicit CFileSource(FILE* file) : m_pFile(file) {}
  size_t Read(char* buffer, size_t size) override { return std::fread(buffer, 1, size, m_pFile); }

 private:
  FILE* m_pFile;
};

class CMemorySource : public CByteSource {
 public:
  CMemorySource(const char* data, size_t size) : m_pData(data), m_nSize(size) {}
  size_t Read(char* buffer, size_t size) override;

 private:
  const char* m_pData;
  size_t m_nSize;
  size_t m_nPos = 0;
};

// One group pair. Strings (and every value of an ASCII file) are text; the values of a binary
// file that are numbers come as numbers.
struct TPair {
  int code = 0;
  const char* text = "";
  size_t length = 0;
  bool binaryNumber = false;
  double real = 0.0;
  long long integer = 0;

  bool Is(const char* value) const;
  // False when the value is not a number of that kind.
  bool GetDouble(double& value) const;
  bool GetInteger(long long& value) const;
};

// The value of a pair as text, without the blanks that end it.
std::string Text(const TPair& pair);
// A name as the drawing compares names of tables, layers, line types, blocks and entity types:
// without regard to case.
std::string Key(const std::string& raw);

class CDxfReader {
 public:
  enum EStatus { PAIR, END, FAILED };
  // Longest value kept of a line or string; the rest is read past.
  static const size_t kMaxValue = 65536;

  explicit CDxfReader(CByteSource& source);
  CDxfReader(const CDxfReader&) = delete;
  CDxfReader& operator=(const CDxfReader&) = delete;

  // The next pair; END after the last complete pair, FAILED when the file is not a drawing
  // exchange file or is cut inside a pair.
  EStatus Next();
  const TPair& Pair() const { return m_pair; }
  // Why Next failed: one line of ASCII text.
  const std::string& Error() const { return m_strError; }
  bool IsBinary() const { return m_bBinary; }
  // The file is a DWG drawing, which this reader refuses.
  bool IsDwg() const { return m_bDwg; }

 private:
  bool Refill();
  bool Start();
  EStatus NextAscii();
  EStatus NextBinary();
  // The next line without its line end; false at the end of the file.
  bool ReadLine(const char*& text, size_t& length);
  bool ReadBytes(char* out, size_t count);
  bool ReadString();
  EStatus Fail(const std::string& why);

  CByteSource& m_source;
  char m_buffer[65536];
  size_t m_nPos = 0;
  size_t m_nEnd = 0;
  bool m_bStarted = false;
  bool m_bBinary = false;
  bool m_bTwoByteCodes = true;
  bool m_bFailed = false;
  bool m_bDwg = false;
  unsigned long long m_nLine = 0;
  unsigned long long m_nOffset = 0;
  std::string m_strLine;
  std::string m_strError;
  TPair m_pair;
};

}  // namespace dxf
