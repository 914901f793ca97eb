#include "Console.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <thread>

namespace qel_console {
namespace {

std::atomic<std::atomic<bool>*> g_flag{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is written from a signal handler");
// The signal that ends the process once its cleanup ran; 0 while none does.
std::atomic<int> g_ending{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal is noted in a signal handler");

// The watchdog: a thread that the handler wakes (sem_post is safe in a handler) and that ends the
// process when the job does not.
struct TWatchdog {
  sem_t wake;
  std::mutex lock;
  std::condition_variable released;
  bool flagHeld = false;
  void (*cleanup)(void*) = nullptr;
  void* context = nullptr;
};

TWatchdog& Watchdog() {
  static TWatchdog* watchdog = [] {
    auto* w = new TWatchdog;
    sem_init(&w->wake, 0, 0);
    return w;
  }();
  return *watchdog;
}

[[noreturn]] void EndProcess(int signalNumber) {
  TWatchdog& w = Watchdog();
  {
    std::lock_guard<std::mutex> guard(w.lock);
    if (w.cleanup) w.cleanup(w.context);
  }
  signal(signalNumber, SIG_DFL);
  kill(getpid(), signalNumber);
  for (;;) pause();
}

void RunWatchdog() {
  TWatchdog& w = Watchdog();
  for (;;) {
    while (sem_wait(&w.wake) != 0 && errno == EINTR) {
    }
    const int signalNumber = g_ending.load();
    if (signalNumber == SIGTERM) {
      // The job has the grace period to stop; the host ends the process when it gives the flag
      // back in that time.
      std::unique_lock<std::mutex> guard(w.lock);
      if (w.released.wait_for(guard, std::chrono::milliseconds(kTerminationGraceMilliseconds),
                              [&w] { return !w.flagHeld; }))
        continue;
    }
    if (signalNumber) EndProcess(signalNumber);
  }
}

void OnSignal(int signalNumber) {
  std::atomic<bool>* flag = g_flag.load();
  // The first Ctrl-C asks the job to stop, and nothing more.
  if (signalNumber == SIGINT && flag && !flag->load()) {
    flag->store(true);
    return;
  }
  if (flag) flag->store(true);
  int none = 0;
  if (g_ending.compare_exchange_strong(none, signalNumber)) sem_post(&Watchdog().wake);
}

}  // namespace

bool IsTerminal(int stream) { return stream >= 0 && stream <= 2 && isatty(stream) == 1; }

void SetInterruptFlag(std::atomic<bool>* flag) {
  TWatchdog& w = Watchdog();
  static std::once_flag started;
  if (flag) std::call_once(started, [] { std::thread(RunWatchdog).detach(); });
  {
    std::lock_guard<std::mutex> guard(w.lock);
    w.flagHeld = flag != nullptr;
  }
  w.released.notify_all();
  g_flag.store(flag);
  struct sigaction action = {};
  action.sa_handler = flag ? OnSignal : SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // The job has returned after SIGTERM: the process ends now, as it was asked to.
  if (!flag && g_ending.load() == SIGTERM) kill(getpid(), SIGTERM);
}

void SetTerminationCleanup(void (*cleanup)(void* context), void* context) {
  TWatchdog& w = Watchdog();
  std::lock_guard<std::mutex> guard(w.lock);
  w.cleanup = cleanup;
  w.context = context;
}

bool ReadAnswerLine(std::string& line) { return static_cast<bool>(std::getline(std::cin, line)); }

}  // namespace qel_console
