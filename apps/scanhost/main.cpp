// scanhost: shows the field-scan dialog of the scanpanel library, one copy at a time. It takes no
// options and writes nothing of its own.
#include "ScanHostApp.h"

int main() {
  CScanHostApp app;
  app.InitInstance();
  return 0;
}
