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

// 0 when the medium was read, 1 when it holds no picture (the catalogue is
// then neither made nor changed), 2 on an error: arguments, catalogue or
// medium that cannot be used, a picture that cannot be read (left out; the
// others are stored), a write that fails or a full catalogue (what was
// stored stays).
// The picture types are those of GRDEX_TYPES, as for the full-screen scan; a
// catalogue it makes has the fields of kind (GRDEX_FIELDS).
int RunScan(const TCliArgs& args, const TPictureTypes& types, TCatalogKind kind, TCliStreams& io);
