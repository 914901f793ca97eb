// The stand-in dialog draws a small titled panel on standard output and waits: on a terminal for
// Enter, "q" or the end of input (Ctrl-D), elsewhere for the end of input; SIGTERM and SIGINT close
// it as well. Its title is a resource of this library, found through the current resource handle
// as the real dialog finds its templates.
#include "QXFScanDlg.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "LibraryFuncs.h"
#include "WinMessageBox.h"
#include "WinResource.h"
#include "qel_text.h"

// The library's string resource: the dialog's title.
extern "C" SCANPANEL_API const char ScanPanelTitle[] = "Field scan";

namespace {

volatile sig_atomic_t g_closeRequested = 0;

void RequestClose(int) { g_closeRequested = 1; }

// Installs the close handlers for SIGTERM and SIGINT while it lives, without restarting reads, so
// that a wait wakes up at once.
class CCloseSignals {
 public:
  CCloseSignals() {
    g_closeRequested = 0;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = RequestClose;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &m_oldTerm);
    sigaction(SIGINT, &action, &m_oldInt);
  }
  CCloseSignals(const CCloseSignals&) = delete;
  CCloseSignals& operator=(const CCloseSignals&) = delete;
  ~CCloseSignals() {
    sigaction(SIGTERM, &m_oldTerm, nullptr);
    sigaction(SIGINT, &m_oldInt, nullptr);
  }

 private:
  struct sigaction m_oldTerm, m_oldInt;
};

// Single keys without echo on a terminal while it lives; the old settings come back afterwards.
class CKeyMode {
 public:
  CKeyMode() : m_bActive(tcgetattr(STDIN_FILENO, &m_old) == 0) {
    if (!m_bActive) return;
    struct termios keys = m_old;
    keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    m_bActive = tcsetattr(STDIN_FILENO, TCSANOW, &keys) == 0;
  }
  CKeyMode(const CKeyMode&) = delete;
  CKeyMode& operator=(const CKeyMode&) = delete;
  ~CKeyMode() {
    if (m_bActive) tcsetattr(STDIN_FILENO, TCSANOW, &m_old);
  }

 private:
  struct termios m_old;
  bool m_bActive;
};

// The title resource of the module that the resource handle names; null when it has none.
const char* FindTitle() {
  void* module = AfxGetResourceHandle();
  void* entry = nullptr;
  if (!module || !GetLibraryFunction(module, entry, "ScanPanelTitle", CQelString())) return nullptr;
  return static_cast<const char*>(entry);
}

void ShowPanel(const char* title, bool keys) {
  const char* hint = keys ? "Enter or q closes the panel." : "The end of input closes the panel.";
  const int width = static_cast<int>(std::strlen(hint)) + 2;
  std::printf("+%s+\n", std::string(static_cast<size_t>(width), '-').c_str());
  std::printf("| %-*s |\n", width - 2, title);
  std::printf("+%s+\n", std::string(static_cast<size_t>(width), '-').c_str());
  std::printf("| %s |\n", hint);
  std::printf("+%s+\n", std::string(static_cast<size_t>(width), '-').c_str());
  std::fflush(stdout);
}

// Waits for what closes the panel. On a terminal a key decides; elsewhere input is read and
// dropped until it ends. A read error ends the wait as the end of input does.
void WaitForClose(bool keys) {
  for (;;) {
    if (g_closeRequested) return;
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, 200);
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    if (!keys) continue;
    for (ssize_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (c == '\n' || c == '\r' || c == 'q' || c == 'Q' || c == '\x04') return;
    }
  }
}

}  // namespace

CQXFScanDlg::CQXFScanDlg(CWnd* parent) : m_pParent(parent), m_nResult(IDCANCEL) {}

CQXFScanDlg::~CQXFScanDlg() = default;

int CQXFScanDlg::DoModal() {
  const char* title = FindTitle();
  if (!title) return -1;
  const bool keys = isatty(STDIN_FILENO) != 0;
  CCloseSignals signals;
  CKeyMode mode;
  ShowPanel(title, keys);
  WaitForClose(keys);
  m_nResult = IDOK;
  return m_nResult;
}
