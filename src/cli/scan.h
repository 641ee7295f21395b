// grafidex scan: a medium read into a catalogue in one go, as the disk scan
// (F9) and "Alles übernehmen" with Enter on every proposal would store it,
// through the same functions: the search, the header analysis, the volume
// label, the proposal, the limits and the store.
#pragma once
#include <optional>
#include <string>

#include "cli/args.h"
#include "cli/output.h"
#include "entry/catalogschema.h"
#include "pictures/picturetypes.h"

struct TScanCounts {
  int added = 0;
  int skipped = 0;  // held already (--new-only), or unreadable
  // Of the added, how many the catalogue held elsewhere (the same BYTES and
  // PRINT at another place); counted in extended catalogues only.
  std::optional<int> heldElsewhere{};
};

// "3 pictures added, 1 skipped" ("1 picture added, ..."); where the added
// held elsewhere are counted "3 pictures added (2 already catalogued
// elsewhere), 1 skipped".
std::string ScanClosingLine(const TScanCounts& counts);

// --refresh: the entries filled from their files, and those whose file the
// medium (below the directory given) did not show, or showed twice.
struct TRefreshCounts {
  int refreshed = 0;
  int notFound = 0;
};

// "2 entries refreshed, 1 not found" ("1 entry refreshed, ...").
std::string RefreshClosingLine(const TRefreshCounts& counts);

// 0 when the medium was read, 1 when it holds no picture (the catalogue is
// then neither made nor changed), 2 on an error: arguments, catalogue or
// medium that cannot be used, a picture that cannot be read (left out; the
// others are stored), a write that fails or a full catalogue (what was
// stored stays).
// With --refresh nothing is added: the entries of an extended catalogue
// for the medium get the facts of their files (as a scan stores them), the
// entries' own values stay; a classic catalogue is refused (2).
// The picture types are those of GRDEX_TYPES, as for the full-screen scan; a
// catalogue it makes has the fields of kind (GRDEX_FIELDS).
int RunScan(const TCliArgs& args, const TPictureTypes& types, TCatalogKind kind, TCliStreams& io);
