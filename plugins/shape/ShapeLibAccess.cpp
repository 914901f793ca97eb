#include "ShapeLibAccess.h"

#include <errno.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "BufferedFile.h"
#include "CodePage.h"
#include "ShapeText.h"
#include "SystemPath.h"

namespace shape_lib {
namespace {

thread_local CMessageScope* t_pScope = nullptr;

// What the library's file calls on this thread went through: writes, flushes and closes that
// failed, and the files created while a creation call collects them. The library itself drops
// most of these failures, and it creates files with a plain "w".
thread_local unsigned t_nWriteFailures = 0;
thread_local int t_nLastWriteError = 0;
thread_local std::vector<CQelString>* t_pCreated = nullptr;

void NoteWriteFailure(int error) {
  ++t_nWriteFailures;
  t_nLastWriteError = error ? error : EIO;
}

// Tells whether a write failed while it lived.
class CWriteWatch {
 public:
  bool Failed() const { return t_nWriteFailures != m_nBefore; }

 private:
  unsigned m_nBefore = t_nWriteFailures;
};

// Collects the files created while it lives.
class CCreationScope {
 public:
  explicit CCreationScope(std::vector<CQelString>& created) : m_pOuter(t_pCreated) { t_pCreated = &created; }
  CCreationScope(const CCreationScope&) = delete;
  CCreationScope& operator=(const CCreationScope&) = delete;
  ~CCreationScope() { t_pCreated = m_pOuter; }

 private:
  std::vector<CQelString>* m_pOuter;
};

// The library keeps the machine's byte order in a variable of its own that opening and creating
// write and that reading and writing records read: all of those calls hold this lock.
std::mutex& LibraryLock() {
  static std::mutex lock;
  return lock;
}

CBufferedFile* AsFile(SAFile file) { return reinterpret_cast<CBufferedFile*>(file); }

// Files the library creates ("w" modes) must be new: an existing name, and a symbolic link
// above all, is never written through.
SAFile HookOpen(const char* name, const char* access) {
  const bool creating = access && access[0] == 'w';
  const std::string mode = std::string(access ? access : "") + (creating ? "x" : "");
  CBufferedFile* file = new CBufferedFile;
  if (!file || !file->Open(name, mode.c_str())) {
    const int error = errno;
    delete file;
    if (creating) NoteWriteFailure(error);
    return nullptr;
  }
  if (creating && t_pCreated) t_pCreated->push_back(CQelString(qel_path::FromSystemPath(name).c_str()));
  return reinterpret_cast<SAFile>(file);
}

// The library does not always check what an open gave it: every hook takes a null file.
SAOffset HookRead(void* buffer, SAOffset size, SAOffset count, SAFile file) {
  return file ? AsFile(file)->Read(buffer, size, count) : 0;
}

SAOffset HookWrite(void* buffer, SAOffset size, SAOffset count, SAFile file) {
  const SAOffset written = file ? AsFile(file)->Write(buffer, size, count) : 0;
  if (written != count) NoteWriteFailure(file ? AsFile(file)->GetError() : EBADF);
  return written;
}

SAOffset HookSeek(SAFile file, SAOffset offset, int whence) {
  CBufferedFile::ESeek from = whence == SEEK_SET   ? CBufferedFile::SEEK_FROM_BEGIN
                              : whence == SEEK_CUR ? CBufferedFile::SEEK_FROM_CURRENT
                                                   : CBufferedFile::SEEK_FROM_END;
  return file && AsFile(file)->Seek(offset, from) ? 0 : static_cast<SAOffset>(-1);
}

SAOffset HookTell(SAFile file) {
  uint64_t pos = file ? AsFile(file)->Tell() : UINT64_MAX;
  return pos == UINT64_MAX ? static_cast<SAOffset>(-1) : static_cast<SAOffset>(pos);
}

int HookFlush(SAFile file) {
  if (file && AsFile(file)->Flush()) return 0;
  NoteWriteFailure(file ? AsFile(file)->GetError() : EBADF);
  return -1;
}

int HookClose(SAFile file) {
  if (!file) return -1;
  CBufferedFile* f = AsFile(file);
  const bool ok = f->Close();
  if (!ok) NoteWriteFailure(f->GetError());
  delete f;
  return ok ? 0 : -1;
}

int HookRemove(const char* name) { return CBufferedFile::Remove(name) ? 0 : -1; }

void HookError(const char* message) {
  if (t_pScope) t_pScope->Add(message);
}

double HookAtof(const char* text) {
  double value = 0.0;
  ParseLeadingDouble(text, value);
  return value;
}

SAHooks* Hooks() {
  static SAHooks hooks = {HookOpen,  HookRead,  HookWrite,  HookSeek,  HookTell,
                          HookFlush, HookClose, HookRemove, HookError, HookAtof};
  return &hooks;
}

// Whether every column name and every text field of the table is UTF-8.
bool TableTextIsUtf8(DBFHandle table) {
  const int columns = DBFGetFieldCount(table);
  for (int c = 0; c < columns; ++c) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    DBFGetFieldInfo(table, c, name, nullptr, nullptr);
    if (!qel_cp::IsUtf8(name, std::strlen(name))) return false;
  }
  const int records = DBFGetRecordCount(table);
  for (int r = 0; r < records; ++r) {
    const char* record = DBFReadTuple(table, r);
    if (!record) return true;  // a damaged table is the reader's to report
    for (int c = 0; c < columns; ++c)
      if (table->pachFieldType[c] == 'C' &&
          !qel_cp::IsUtf8(record + table->panFieldOffset[c], static_cast<size_t>(table->panFieldSize[c])))
        return false;
  }
  return true;
}

}  // namespace

CMessageScope::CMessageScope() : m_pOuter(t_pScope) { t_pScope = this; }

CMessageScope::~CMessageScope() { t_pScope = m_pOuter; }

void CMessageScope::Add(const char* message) {
  if (message) m_messages.emplace_back(message);
}

SHPHandle OpenShapes(const char* path) {
  std::lock_guard<std::mutex> guard(LibraryLock());
  SHPHandle handle = SHPOpenLL(path, "rb", Hooks());
  // Records are read one at a time and released before the next: the library may keep one object
  // and one buffer for all of them instead of allocating five blocks per record.
  if (handle) SHPSetFastModeReadObject(handle, 1);
  return handle;
}

SHPHandle CreateShapes(const char* path, int shapeType, std::vector<CQelString>& created) {
  std::lock_guard<std::mutex> guard(LibraryLock());
  CCreationScope scope(created);
  CWriteWatch watch;
  SHPHandle handle = SHPCreateLL(path, shapeType, Hooks());
  if (handle && watch.Failed()) {
    SHPClose(handle);
    return nullptr;
  }
  return handle;
}

SHPObject* ReadShape(SHPHandle handle, int index) {
  if (!handle) return nullptr;
  std::lock_guard<std::mutex> guard(LibraryLock());
  return SHPReadObject(handle, index);
}

int AppendShape(SHPHandle handle, SHPObject* shape) {
  if (!handle || !shape) return -1;
  std::lock_guard<std::mutex> guard(LibraryLock());
  CWriteWatch watch;
  const int record = SHPWriteObject(handle, -1, shape);
  return watch.Failed() ? -1 : record;
}

bool CloseShapes(SHPHandle handle) {
  if (!handle) return true;
  std::lock_guard<std::mutex> guard(LibraryLock());
  CWriteWatch watch;
  SHPClose(handle);
  return !watch.Failed();
}

DBFHandle OpenTable(const char* path, bool update) { return DBFOpenLL(path, update ? "rb+" : "rb", Hooks()); }

DBFHandle CreateTable(const char* path, const char* codePage, std::vector<CQelString>& created) {
  CCreationScope scope(created);
  CWriteWatch watch;
  DBFHandle table = DBFCreateLL(path, codePage, Hooks());
  if (table && watch.Failed()) {
    DBFClose(table);
    return nullptr;
  }
  return table;
}

bool WriteRecord(DBFHandle table, int record, const char* bytes) {
  if (!table || !bytes) return false;
  CWriteWatch watch;
  const bool written = DBFWriteTuple(table, record, const_cast<char*>(bytes)) != 0;
  return written && !watch.Failed();
}

bool CloseTable(DBFHandle table) {
  if (!table) return true;
  CWriteWatch watch;
  DBFClose(table);
  return !watch.Failed();
}

int LastWriteError() { return t_nLastWriteError; }

void RemoveFiles(const std::vector<CQelString>& files) {
  for (const CQelString& file : files) CBufferedFile::Remove(qel_path::ToSystemPath(file).c_str());
}

std::string TableCodePage(DBFHandle table, bool& guessed) {
  guessed = false;
  const char* declared = table ? DBFGetCodePage(table) : nullptr;
  if (declared && *declared) return declared;
  if (!table || !qel_cp::IsAnsiUtf8() || TableTextIsUtf8(table)) return std::string();
  guessed = true;
  return "1252";
}

namespace {

// The size of a file the library opened through the hooks, or 0 when it cannot be told.
uint64_t FileSize(SAFile file) {
  if (!file) return 0;
  CBufferedFile* f = AsFile(file);
  const uint64_t position = f->Tell();
  uint64_t size = 0;
  if (f->Seek(0, CBufferedFile::SEEK_FROM_END)) size = f->Tell();
  f->Seek(position, CBufferedFile::SEEK_FROM_BEGIN);
  return size == UINT64_MAX ? 0 : size;
}

}  // namespace

bool HasDisjointRecords(SHPHandle handle) {
  if (!handle) return false;
  constexpr uint64_t kHeaderBytes = 100, kRecordHeadBytes = 8;
  const uint64_t fileSize = FileSize(handle->fpSHP);
  auto place = [handle](int i) {
    const uint64_t offset = handle->panRecOffset[i];
    return std::make_pair(offset, offset + kRecordHeadBytes + handle->panRecSize[i]);
  };
  // Writers put the records in the order of the index: then one pass tells, without sorting.
  bool inOrder = true;
  uint64_t previousEnd = 0;
  for (int i = 0; i < handle->nRecords; ++i) {
    const auto [offset, end] = place(i);
    if (offset < kHeaderBytes || end > fileSize) return false;
    if (offset < previousEnd) inOrder = false;
    previousEnd = end;
  }
  if (inOrder) return true;
  std::vector<std::pair<uint64_t, uint64_t>> places;
  places.reserve(static_cast<size_t>(handle->nRecords));
  for (int i = 0; i < handle->nRecords; ++i) places.push_back(place(i));
  std::sort(places.begin(), places.end());
  for (size_t i = 1; i < places.size(); ++i)
    if (places[i].first < places[i - 1].second) return false;
  return true;
}

bool IsNullField(char nativeType, const char* text, size_t n) {
  switch (nativeType) {
    case 'N':
    case 'F':
      return n == 0 || text[0] == '*';
    case 'D':
      return n >= 8 && std::memcmp(text, "00000000", 8) == 0;
    case 'L':
      return n > 0 && text[0] == '?';
    default:
      return n == 0;
  }
}

bool IsTableWhole(DBFHandle table) {
  if (!table || table->nRecords < 0 || table->nRecordLength <= 0 || table->nHeaderLength < 32) return false;
  for (int i = 0; i < table->nFields; ++i)
    if (table->panFieldOffset[i] < 0 || table->panFieldSize[i] < 0 ||
        table->panFieldOffset[i] + table->panFieldSize[i] > table->nRecordLength)
      return false;
  const uint64_t needed =
      static_cast<uint64_t>(table->nHeaderLength) +
      static_cast<uint64_t>(table->nRecords) * static_cast<uint64_t>(table->nRecordLength);
  return FileSize(table->fp) >= needed;
}

bool ReadRecord(DBFHandle table, int record) { return table && DBFReadTuple(table, record) != nullptr; }

bool IsShapeConsistent(const SHPObject* shape) {
  if (!shape || shape->nVertices < 0 || shape->nParts < 0) return false;
  if (shape->nVertices > 0 && (!shape->padfX || !shape->padfY)) return false;
  if (shape->nParts > shape->nVertices) return false;
  if (shape->nParts > 0 && !shape->panPartStart) return false;
  for (int i = 0; i < shape->nParts; ++i) {
    int start = shape->panPartStart[i];
    if (start < 0 || start >= shape->nVertices) return false;
    if (i > 0 && start < shape->panPartStart[i - 1]) return false;
  }
  return true;
}

}  // namespace shape_lib
