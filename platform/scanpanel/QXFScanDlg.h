// CQXFScanDlg: the field-scan dialog of the outside imaging library scanpanel, as its programs
// see it. A caller builds the object in storage of its own, runs it modally and destroys it.
// This folder holds a stand-in of that library, so that the launcher can be run and tested.
#pragma once

#define SCANPANEL_API __attribute__((visibility("default")))

class CWnd;

class SCANPANEL_API CQXFScanDlg {
 public:
  explicit CQXFScanDlg(CWnd* parent);
  CQXFScanDlg(const CQXFScanDlg&) = delete;
  CQXFScanDlg& operator=(const CQXFScanDlg&) = delete;
  virtual ~CQXFScanDlg();

  // Shows the dialog until the user closes it: IDOK or IDCANCEL, -1 when the dialog's resources
  // are not found in the module of the current resource handle.
  virtual int DoModal();

 private:
  [[maybe_unused]] CWnd* m_pParent;  // kept as the dialog was given it; the stand-in draws no window
  int m_nResult;
};
