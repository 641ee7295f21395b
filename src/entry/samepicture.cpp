/*
 * Tells whether a picture is held twice by reducing an entry to a place: volume, host path and a
 * key for its content. Stored records and values about to be stored both go through PlaceOf, so
 * places from either source can be compared. An empty key marks a place that cannot be compared:
 * KeyedPicturePlaces drops it and CountHeldElsewhere passes over it.
 */
#include "entry/samepicture.h"

#include <optional>
#include <unordered_map>

#include "dbf/dbfwalk.h"
#include "dos/textrules.h"

namespace {

std::string Trimmed(std::string_view value) { return std::string(dos::WithoutBlanksAround(value)); }

// The volume loses its trailing blanks only, so volumes that differ in a leading blank stay apart;
// the host path is cut on both sides.
TEntryPlace PlaceOf(std::string_view volume, std::string_view hostPath, std::string_view bytes,
                      std::string_view print) {
  return {std::string(dos::WithoutTrailingBlanks(volume)), Trimmed(hostPath), SamePictureKey(bytes, print)};
}

bool SamePlace(const TEntryPlace& a, const TEntryPlace& b) {
  return a.volume == b.volume && a.hostPath == b.hostPath;
}

// The places seen of one key: the first, and whether another one differs
// from it (then any place differs from one of the two).
struct TKeySeen {
  TEntryPlace first;
  bool several = false;
};

}  // namespace

std::string SamePictureKey(std::string_view bytes, std::string_view print) {
  const std::string fingerprint = Trimmed(print);
  if (fingerprint.empty()) return {};
  // Length-prefixed, so that no bytes of a damaged field can make two
  // different pairs one key.
  const std::string length = Trimmed(bytes);
  // Bytes " 12" with print "3AB" give 2:123AB, bytes "123" with print "AB" give 3:123AB; without
  // the prefix both would be 123AB.
  return std::to_string(length.size()) + ':' + length + fingerprint;
}

TEntryPlace PicturePlaceOfRecord(const TDbfTable& table) {
  if (!IsExtendedCatalogue(table)) return {};
  return PlaceOf(DbfFieldText(table, CatalogField::Volume), DbfFieldText(table, CatalogField::HostPath),
                 DbfFieldText(table, CatalogField::Bytes), DbfFieldText(table, CatalogField::Print));
}

TEntryPlace PicturePlaceOfValues(const TCatalogValues& values) {
  return PlaceOf(values[CatalogRow(CatalogField::Volume)], values[CatalogRow(CatalogField::HostPath)],
                 values[CatalogRow(CatalogField::Bytes)], values[CatalogRow(CatalogField::Print)]);
}

std::vector<TEntryPlace> KeyedPicturePlaces(TDbfTable& table) {
  std::vector<TEntryPlace> places;
  if (!IsExtendedCatalogue(table)) return places;
  DbfForEachLive(table, DbfAllRecords(table), [&](int32_t) {
    if (TEntryPlace place = PicturePlaceOfRecord(table); !place.key.empty()) places.push_back(std::move(place));
  });
  return places;
}

int CountHeldElsewhere(std::span<const TEntryPlace> held, std::span<const TEntryPlace> added) {
  std::unordered_map<std::string, TKeySeen> seen;
  auto note = [&](const TEntryPlace& place) {
    auto [it, fresh] = seen.try_emplace(place.key, TKeySeen{place});
    if (!fresh && !SamePlace(it->second.first, place)) it->second.several = true;
  };
  for (const TEntryPlace& place : held)
    if (!place.key.empty()) note(place);
  int count = 0;
  for (const TEntryPlace& place : added) {
    if (place.key.empty()) continue;
    // Looked up before the place itself is noted, so it is compared with earlier ones only. With A
    // held, then B and A added under one key, B differs from A and counts; noting B sets several,
    // so the added A counts too: 2.
    if (const auto it = seen.find(place.key);
        it != seen.end() && (it->second.several || !SamePlace(it->second.first, place)))
      ++count;
    note(place);
  }
  return count;
}
