/*
 * Turns a stop signal into an ordinary quit in two steps: the handler stores the signal's number
 * in a process-wide flag, and BeforeFrame reads it in the frame loop and calls Quit.
 */
#include "platform/app/stop_signals.h"

#include <csignal>

#include "platform/log/log.h"

namespace platform {
namespace {

volatile std::sig_atomic_t received = 0;

// Logging or quitting from here would not be async-signal-safe; a store to a sig_atomic_t is.
extern "C" void OnStopSignal(int signal) {
  received = signal;
}

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Once handled the default comes back: a second signal stops a game that hangs.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignals::Received() {
  return received;
}

StopSignals::StopSignals(Engine& engine) : engine_(engine) {
  engine_.AddSystem(this);
}

StopSignals::~StopSignals() {
  engine_.RemoveSystem(this);
}

void StopSignals::BeforeFrame() {
  // The flag stays set, so the quit check keeps the warning from repeating each frame.
  if (!received || engine_.application().quitRequested()) return;
  Log::Warning("stopped by signal {}: saving and quitting", static_cast<int>(received));
  engine_.application().Quit();
}

}  // namespace platform
