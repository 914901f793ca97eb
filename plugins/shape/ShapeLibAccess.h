// The plug-in's only door to the shapefile library. File access goes through the platform's
// buffered files, numbers are read without the process locale, and the library's messages go to
// the job that runs on the calling thread. Calls that touch the library's process-wide state are
// serialised, so that jobs on several threads can use it at once.
#pragma once

#include <shapefil.h>

#include <string>
#include <vector>

#include "qel_text.h"

namespace shape_lib {

// Collects the library's messages on this thread while it lives; scopes nest.
class CMessageScope {
 public:
  CMessageScope();
  CMessageScope(const CMessageScope&) = delete;
  CMessageScope& operator=(const CMessageScope&) = delete;
  ~CMessageScope();

  const std::vector<std::string>& GetMessages() const { return m_messages; }
  void Add(const char* message);

 private:
  CMessageScope* m_pOuter;
  std::vector<std::string> m_messages;
};

// Paths are UTF-8 file names with their extension (.shp or .dbf): the library takes everything
// after the last dot of the name it is given for an extension and replaces it.
// A shapefile opened for reading gives records that must be destroyed before the next is read.
SHPHandle OpenShapes(const char* path);
// Creating makes new files only: when a file of the name exists (a symbolic link among them)
// the creation fails. created receives the name of every file made, also when the creation
// fails half-way, so that the caller can remove what was made.
SHPHandle CreateShapes(const char* path, int shapeType, std::vector<CQelString>& created);
// Null when the record cannot be read.
SHPObject* ReadShape(SHPHandle handle, int index);
// The record number written, or -1 when it could not be written.
int AppendShape(SHPHandle handle, SHPObject* shape);
// Writes what the library still holds and closes; false when a write, flush or close failed.
// The handle is gone either way.
bool CloseShapes(SHPHandle handle);

DBFHandle OpenTable(const char* path, bool update);
// As CreateShapes; the table's code page file is made with it.
DBFHandle CreateTable(const char* path, const char* codePage, std::vector<CQelString>& created);
// Writes a whole record of the table's record length; false when it could not be written.
bool WriteRecord(DBFHandle table, int record, const char* bytes);
// As CloseShapes.
bool CloseTable(DBFHandle table);
// Closes a table when its owner goes, whatever the outcome.
struct TTableCloser {
  void operator()(DBFInfo* table) const { CloseTable(table); }
};
// The code page that a table's text is read with, as CDbfTextDecoder takes it: the one the table
// declares in its .cpg or language byte. A table that declares none while its names or text are
// not UTF-8 is read as Windows-1252, which such tables nearly always are, as long as the process
// code page is UTF-8 (EXCHCORE_CODEPAGE that names another one still applies); guessed tells that
// this choice was made. Empty: the process code page.
std::string TableCodePage(DBFHandle table, bool& guessed);
// The error number of the last failed write of the library on this thread, for messages.
int LastWriteError();
// Removes files that an export made, for an export that failed: no cut file, and no empty set
// that other programs would take for a whole one, stays behind. A file that cannot be removed is
// left alone.
void RemoveFiles(const std::vector<CQelString>& files);
// Whether the library takes a field for null, from the text its string reader gives for the
// field (n bytes, blanks trimmed): asterisks or nothing in a number, zeros in a date, '?' in a
// logical, nothing in any other field. Asking the library instead reads the field once more.
bool IsNullField(char nativeType, const char* text, size_t n);
// The most columns a dBASE table may have.
constexpr int kMaxTableColumns = 255;

// True when the shapefile's index gives every record a place of its own inside the .shp: an index
// whose entries repeat or overlap records, or point past the end, would let a small file be
// read as many times over as it has entries.
bool HasDisjointRecords(SHPHandle handle);
// True when the table's file holds every record its header counts, and every column lies inside
// a record: a table that does not is cut short or lies about its layout.
bool IsTableWhole(DBFHandle table);
// Reads a record of the table into the library's record buffer; false when it cannot be read.
bool ReadRecord(DBFHandle table, int record);

// True when every count and index of the object lies inside what it holds, so that its arrays
// can be walked without reading outside them.
bool IsShapeConsistent(const SHPObject* shape);

}  // namespace shape_lib
