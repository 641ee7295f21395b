// Which handler each command reaches, and the checks made before it: a
// catalogue must be open ("open"), and it must hold entries ("entries").
#pragma once
#include <cstdint>
#include <span>

class TCatalogApp;

enum class TCommandChecks { None, Open, OpenEntries };

struct TCommandRoute {
  uint16_t command;
  TCommandChecks checks;
  // The handler; nullptr while its subsystem is not built in.
  void (*handler)(TCatalogApp& app);
};

std::span<const TCommandRoute> CommandRoutes();
// The route of a command, or nullptr when the framework handles it.
const TCommandRoute* FindCommandRoute(uint16_t command);

// Makes the checks in their fixed order and reports the first that fails
// (ReportNoDatabase, ReportNoEntries). True when the handler may run.
bool PassesChecks(TCatalogApp& app, TCommandChecks checks);
