// Which handler each command reaches, and the checks made before it
// (workspace/commandchecks.h).
#pragma once
#include <cstdint>
#include <span>

#include "workspace/commandchecks.h"

class TCatalogApp;

struct TCommandRoute {
  uint16_t command;
  TCommandChecks checks;
  // The handler; nullptr while its subsystem is not built in.
  void (*handler)(TCatalogApp& app);
};

std::span<const TCommandRoute> CommandRoutes();
// The route of a command, or nullptr when the framework handles it.
const TCommandRoute* FindCommandRoute(uint16_t command);
