// The same picture in two entries: the same BYTES and PRINT, whatever their
// names and media. Entries without a PRINT (classic catalogues, typed
// entries) cannot be compared so and take no part.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf.h"
#include "entry/catalogschema.h"

// The key two entries of the same picture share: BYTES (without its
// leading blanks) and PRINT; empty when PRINT is.
std::string SamePictureKey(std::string_view bytes, std::string_view print);

// Where an entry's picture lies and what it is, its values as stored
// (without their padding blanks).
struct TEntryPlace {
  std::string volume, hostPath, key;
};

// The place of the current record of an extended table (a classic one has
// no key).
TEntryPlace PicturePlaceOfRecord(const TDbfTable& table);

// The place of values about to be stored.
TEntryPlace PicturePlaceOfValues(const TCatalogValues& values);

// The places of the live records of table that have a key.
std::vector<TEntryPlace> KeyedPicturePlaces(TDbfTable& table);

// How many of added (in the order stored) the catalogue already held
// elsewhere when each came: an entry of held, or one added before it, with
// the same key on another VOLUME or at another HOSTPATH of the same VOLUME.
// Places without a key count for nothing.
int CountHeldElsewhere(std::span<const TEntryPlace> held, std::span<const TEntryPlace> added);
