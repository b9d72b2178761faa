#pragma once

#include "platform/engine.h"

namespace platform {

// SIGTERM, SIGINT and SIGHUP (the system shutting down, Ctrl-C, the terminal closing) end the
// game as a player quitting would: the handler only raises a flag, and the frame loop asks the
// application to quit, which saves. A second signal of the same kind ends the process at once.
class StopSignals : public EngineSystem {
 public:
  // Installs the handlers for the whole process, once; a signal before any engine runs is
  // kept for the first frame.
  static void Install();
  // The signal received so far, or 0.
  static int Received();

  // While alive, a received signal asks `engine`'s application to quit at the next frame.
  explicit StopSignals(Engine& engine);
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  ~StopSignals() override;

  void BeforeFrame() override;

 private:
  Engine& engine_;
};

}  // namespace platform
