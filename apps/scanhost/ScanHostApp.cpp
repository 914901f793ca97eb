#include "ScanHostApp.h"

#include <new>

#include "LibraryFuncs.h"
#include "QXFScanDlg.h"
#include "WinError.h"
#include "WinMutex.h"
#include "WinResource.h"
#include "qel_text.h"

namespace {

// The dialog's constructor as the library exports it (the complete-object constructor of
// CQXFScanDlg(CWnd*) in the C++ ABI): the launcher does not link against the library, so that a
// missing library ends the program quietly instead of stopping it at load time.
const char kDialogConstructor[] = "_ZN11CQXFScanDlgC1EP4CWnd";
typedef void (*DialogConstructor)(void* self, CWnd* parent);

}  // namespace

CScanHostApp::~CScanHostApp() { CloseMutex(m_hInstanceMutex); }

bool CScanHostApp::InitInstance() {
  m_hInstanceMutex = CreateMutex(nullptr, false, CQelString(u"FieldScanQX "));
  if (GetLastError() == ERROR_ALREADY_EXISTS) return false;

  // Not freed: the process end releases it.
  void* library = LoadLibrary(CQelString(u"scanpanel.DLL"));
  if (!library) return false;
  void* constructor = nullptr;
  if (!GetLibraryFunction(library, constructor, kDialogConstructor, CQelString())) return false;

  const HINSTANCE saved = AfxGetResourceHandle();
  AfxSetResourceHandle(library);
  alignas(CQXFScanDlg) unsigned char storage[sizeof(CQXFScanDlg)];
  reinterpret_cast<DialogConstructor>(constructor)(storage, nullptr);
  CQXFScanDlg* dialog = std::launder(reinterpret_cast<CQXFScanDlg*>(storage));
  dialog->DoModal();
  AfxSetResourceHandle(saved);
  dialog->~CQXFScanDlg();
  return false;
}
