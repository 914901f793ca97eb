// CScanHostApp: the application object of the scan launcher. Its start-up shows the field-scan
// dialog of the scanpanel library, one copy at a time, and then lets the program end.
#pragma once

#include "WinTypes.h"

class CScanHostApp {
 public:
  CScanHostApp() = default;
  CScanHostApp(const CScanHostApp&) = delete;
  CScanHostApp& operator=(const CScanHostApp&) = delete;
  // Closes the instance mutex as the program ends.
  ~CScanHostApp();

  // Always false: the program has no message loop of its own and ends when this returns.
  bool InitInstance();

 private:
  // Held from start-up to the end of the program: it marks the running instance.
  HANDLE m_hInstanceMutex = nullptr;
};
