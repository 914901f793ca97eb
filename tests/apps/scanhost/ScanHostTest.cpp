// Runs the built scan launcher (next to the test program) as its users do: with the stand-in dialog
// library beside it, a second copy beside the first, and without the library. Each test gives the
// programs a runtime folder of its own, so that their instance locks meet nobody else's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "WinError.h"
#include "WinMutex.h"
#include "support/TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

const char kMutexName[] = "FieldScanQX ";

std::string BinFolder() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

// One launcher process: its input is a pipe, or a terminal, that the test holds; its output goes to
// files.
class CLauncher {
 public:
  CLauncher(const std::string& program, const TempDir& dir, const std::string& name,
            const std::vector<std::string>& environment, bool terminal = false)
      : m_out(dir.Path(name + ".out")), m_err(dir.Path(name + ".err")) {
    int input[2] = {-1, -1};
    std::string terminalPath;
    if (terminal) {
      input[1] = posix_openpt(O_RDWR | O_NOCTTY);
      if (input[1] < 0 || grantpt(input[1]) != 0 || unlockpt(input[1]) != 0 || !ptsname(input[1])) return;
      terminalPath = ptsname(input[1]);
    } else if (pipe(input) != 0) {
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (terminal) {
      posix_spawn_file_actions_addopen(&actions, 0, terminalPath.c_str(), O_RDWR | O_NOCTTY, 0);
    } else {
      posix_spawn_file_actions_adddup2(&actions, input[0], 0);
      posix_spawn_file_actions_addclose(&actions, input[0]);
    }
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addopen(&actions, 1, m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env(environment);
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("XDG_RUNTIME_DIR=", 0) != 0) env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {&path[0], nullptr};
    if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (input[0] >= 0) close(input[0]);
    m_input = input[1];
  }
  CLauncher(const CLauncher&) = delete;
  CLauncher& operator=(const CLauncher&) = delete;
  ~CLauncher() {
    CloseInput();
    if (m_pid > 0 && !m_bEnded) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }

  bool Started() const { return m_pid > 0; }
  void CloseInput() {
    if (m_input >= 0) close(m_input);
    m_input = -1;
  }
  void Signal(int number) { kill(m_pid, number); }
  void Type(const std::string& keys) {
    EXPECT_EQ(static_cast<ssize_t>(keys.size()), write(m_input, keys.data(), keys.size()));
  }
  // The exit status once the process has ended within the time; -1 when it is still running.
  int WaitForExit(std::chrono::seconds limit) {
    const auto end = steady_clock::now() + limit;
    while (!m_bEnded && steady_clock::now() < end) {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_bEnded = true;
        m_nStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    return m_bEnded ? m_nStatus : -1;
  }
  // True once the dialog's panel is on the output.
  bool WaitForPanel(std::chrono::seconds limit) {
    const auto end = steady_clock::now() + limit;
    while (steady_clock::now() < end) {
      if (Out().find("Field scan") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  std::string Out() const { return ReadFile(m_out); }
  std::string Err() const { return ReadFile(m_err); }

 private:
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string m_out, m_err;
  pid_t m_pid = -1;
  int m_input = -1;
  bool m_bEnded = false;
  int m_nStatus = -1;
};

class ScanHostTest : public ::testing::Test {
 protected:
  std::vector<std::string> Environment() const { return {"XDG_RUNTIME_DIR=" + m_runtime.Path()}; }

  // True when the instance lock of the test's runtime folder is free: this process can take it.
  bool LockIsFree() const {
    EnvironmentScope scope("XDG_RUNTIME_DIR", m_runtime.Path());
    HANDLE mutex = CreateMutex(nullptr, false, CQelString(kMutexName));
    const bool free = mutex && GetLastError() == ERROR_SUCCESS;
    CloseMutex(mutex);
    return free;
  }

  TempDir m_runtime;
  TempDir m_files;
  const std::string m_program = BinFolder() + "/scanhost";
};

TEST_F(ScanHostTest, SecondCopyEndsAtOnceWithoutOutputWhileTheFirstShowsTheDialog) {
  CLauncher first(m_program, m_files, "first", Environment());
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(first.WaitForPanel(std::chrono::seconds(20))) << first.Out() << first.Err();

  CLauncher second(m_program, m_files, "second", Environment());
  ASSERT_TRUE(second.Started());
  second.CloseInput();
  EXPECT_EQ(0, second.WaitForExit(std::chrono::seconds(20)));
  EXPECT_EQ("", second.Out());
  EXPECT_EQ("", second.Err());
  EXPECT_EQ(-1, first.WaitForExit(std::chrono::seconds(0))) << "the first copy is still showing its dialog";

  first.CloseInput();
  EXPECT_EQ(0, first.WaitForExit(std::chrono::seconds(20)));
  EXPECT_EQ("", first.Err());
}

// The dialog closes on the end of its input or on SIGTERM, and on a terminal on Enter or "q" (other
// keys leave it open); the program then ends with status 0, having shown nothing but the dialog,
// and its lock goes with it.
TEST_F(ScanHostTest, ProgramEndsWithStatusZeroWhenTheDialogCloses) {
  const struct {
    const char* how;
    bool terminal;
    const char* keys;  // null: the input ends
    bool terminate;
  } cases[] = {{"end of input", false, nullptr, false},
               {"SIGTERM", false, nullptr, true},
               {"q on a terminal", true, "q", false},
               {"Enter on a terminal", true, "\r", false},
               {"end of input on a terminal", true, "\x04", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    CLauncher launcher(m_program, m_files, c.how, Environment(), c.terminal);
    ASSERT_TRUE(launcher.Started());
    ASSERT_TRUE(launcher.WaitForPanel(std::chrono::seconds(20)));
    EXPECT_FALSE(LockIsFree());
    if (c.terminal) {
      launcher.Type("x");
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(-1, launcher.WaitForExit(std::chrono::seconds(0))) << "another key leaves the dialog open";
    }
    if (c.terminate)
      launcher.Signal(SIGTERM);
    else if (c.keys)
      launcher.Type(c.keys);
    else
      launcher.CloseInput();
    EXPECT_EQ(0, launcher.WaitForExit(std::chrono::seconds(20)));
    EXPECT_EQ("", launcher.Err());
    const std::string out = launcher.Out();
    EXPECT_EQ(0u, out.find("+--")) << out;
    EXPECT_TRUE(LockIsFree());
  }
}

// Without the library beside it (a copy of the program and its platform library in a folder of
// their own), the launcher ends silently and leaves no lock held.
TEST_F(ScanHostTest, MissingLibraryEndsWithoutOutputAndLeavesNoLock) {
  TempDir alone;
  fs::copy_file(m_program, alone.Path("scanhost"));
  // Every name of the platform library, the soname the program asks for among them.
  for (const fs::directory_entry& entry : fs::directory_iterator(BinFolder()))
    if (entry.path().filename().string().rfind("libqelutils.so", 0) == 0)
      fs::copy_file(entry.path(), alone.Path(entry.path().filename().string()));
  ASSERT_FALSE(fs::exists(alone.Path("libscanpanel.so")));
  std::vector<std::string> environment = Environment();
  environment.push_back("LD_LIBRARY_PATH=" + alone.Path());
  environment.push_back("EXCHCORE_PLUGIN_PATH=");

  CLauncher launcher(alone.Path("scanhost"), m_files, "alone", environment);
  ASSERT_TRUE(launcher.Started());
  EXPECT_EQ(0, launcher.WaitForExit(std::chrono::seconds(20)));
  EXPECT_EQ("", launcher.Out());
  EXPECT_EQ("", launcher.Err());
  EXPECT_TRUE(LockIsFree());
}

}  // namespace
