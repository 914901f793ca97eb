/*
 * Path and folder helpers of IEUtils: names taken from paths, paths put together, folder listings,
 * the data root folder and the overwrite question before an export.
 */
#include "ExeDir.h"
#include "IEUtilsText.h"
#include "LibraryFuncs.h"
#include "SystemPath.h"
#include "WinMessageBox.h"

namespace IEUtils {
namespace {

bool IsSeparator(unsigned short c) { return c == u'\\' || c == u'/'; }

// Index of the last '\' or '/', or -1.
int LastSeparator(const CQelString& path) {
  for (int i = path.GetLength() - 1; i >= 0; --i)
    if (IsSeparator(path[i])) return i;
  return -1;
}

// The folder part is dropped before the dot is sought, so "dir.x/file" gives "file" and
// "a/c.tar.gz" gives "c.tar".
CQelString NameWithoutLastExtension(const CQelString& path) {
  CQelString name = path.Mid(LastSeparator(path) + 1);
  const int dot = name.ReverseFind(u'.');
  return dot >= 0 ? name.Left(dot) : name;
}

}  // namespace

// The dot is sought over the whole path: "a/b.txt" gives 3, "readme" its length 6, and
// "dir.x/file" the dot inside the folder name.
int GetFileExtStart(const CQelString& path) {
  const int dot = path.ReverseFind(u'.');
  return dot >= 0 ? dot : path.GetLength();
}

CQelString GetNameFromFileName(const CQelString& path) { return NameWithoutLastExtension(path); }

CQelString CreateNameFromFile(const CQelString& path) { return NameWithoutLastExtension(path); }

// Unlike NameWithoutLastExtension, this returns an empty string when the last dot lies in a folder
// name, as in "dir.x/file".
CQelString ExtractFileNameWithoutExtFromPathName(const CQelString& path) {
  const int start = LastSeparator(path) + 1;
  const int dot = path.ReverseFind(u'.');
  if (dot < 0) return path.Mid(start);
  if (dot < start) return CQelString();
  return path.Mid(start, dot - start);
}

// As a folder, base gets a '/' unless it already ends in a separator: ("a", "c") gives "a/c".
// Otherwise name replaces the last component: ("a/b.txt", "c") gives "a/c", and a base without a
// separator yields just the name.
CQelString CreateFileName(const CQelString& base, const CQelString& name, bool asFolder) {
  if (asFolder) {
    CQelString path(base);
    if (path.IsEmpty() || !IsSeparator(path[path.GetLength() - 1])) path += u'/';
    return path + name;
  }
  return base.Left(LastSeparator(base) + 1) + name;
}

// 1 for "." and "..", 0 for any other name and for null.
int IsDots(const unsigned short* name) {
  if (!name || name[0] != u'.') return 0;
  return name[1] == 0 || (name[1] == u'.' && name[2] == 0);
}

void FindAllFilesInFolder(CIEFindDataArray& found, int flags, const CQelString& folder,
                          const unsigned short* pattern) {
  // Earlier contents are discarded, and a failed search leaves the array empty.
  found.RemoveAll();
  CQelString search = folder + u"/*";
  if (pattern) search += pattern;
  WIN32_FIND_DATAW data;
  HANDLE handle = FindFirstFileW(search, &data);
  if (handle == INVALID_HANDLE_VALUE) return;
  do {
    const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // The dot entries are dropped only among folders; files are taken whenever FIND_FILES is set.
    if (isFolder ? (flags & FIND_FOLDERS) && !IsDots(data.cFileName) : (flags & FIND_FILES) != 0)
      found.Add(data);
  } while (FindNextFileW(handle, &data));
  FindClose(handle);
}

// The folder that holds the "Geo" data: the program's folder in a build tree or beside a program
// that brings its own, else the shared data folder of an installed tree.
CQelString GetRootDir() {
  const CQelString exe = GetExeDir();
  if (qel_path::PathExists(exe + u"/Geo")) return exe;
  const CQelString installed = GetInstalledDataDir();
  if (!installed.IsEmpty() && qel_path::PathExists(installed + u"/Geo")) return installed;
  // Without Geo in either place the program's folder is still returned.
  return exe;
}

bool IsExportFileWithSameName(const CQelString& fileName, IIEMessageBox* messageBox, HWND parent) {
  if (!qel_path::PathExists(fileName)) return true;
  // A given message box asks the question; without one a fixed yes/no question is shown instead.
  if (messageBox) return messageBox->AskQuestion(parent, fileName) == IDYES;
  CQelString question;
  question.Format(u"File %s already exists. Overwrite?", static_cast<const unsigned short*>(fileName));
  return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace IEUtils
