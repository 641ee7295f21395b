// The values of one entry as the record dialog shows them, in dialog order
// (EntryFields); also the form of the search criteria. Values move between a
// record and the table always by field name, since the table's order
// differs.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "dos/pstring.h"
#include "entry/catalogschema.h"

// The record dialog reads and writes the members in their order, each a
// string of up to its field's width.
#pragma pack(push, 1)
struct EntryRecord {
  dos::TPString<CatalogFieldWidth(CatalogField::Name)> Name;
  dos::TPString<CatalogFieldWidth(CatalogField::Dir)> Dir;
  dos::TPString<CatalogFieldWidth(CatalogField::Size)> Size;
  dos::TPString<CatalogFieldWidth(CatalogField::Volume)> Volume;
  dos::TPString<CatalogFieldWidth(CatalogField::Box)> Box;
  dos::TPString<CatalogFieldWidth(CatalogField::Res)> Res;
  dos::TPString<CatalogFieldWidth(CatalogField::Colors)> Colors;
  dos::TPString<CatalogFieldWidth(CatalogField::Type)> Type;
  dos::TPString<CatalogFieldWidth(CatalogField::Remark)> Remark;
};
#pragma pack(pop)

// Where the value of each place begins in the record: its length byte, then
// its text.
inline constexpr std::array<size_t, EntryFieldCount + 1> EntryValueOffsets = [] {
  std::array<size_t, EntryFieldCount + 1> offsets{};
  for (int place = 0; place < EntryFieldCount; ++place)
    offsets[place + 1] = offsets[place] + 1 + EntryFields[place].Length;
  return offsets;
}();

// Each member stands at its field's place, and the record holds nothing else.
static_assert(sizeof(EntryRecord) == EntryValueOffsets[EntryFieldCount]);
static_assert(offsetof(EntryRecord, Name) == EntryValueOffsets[EntryPlace(CatalogField::Name)]);
static_assert(offsetof(EntryRecord, Dir) == EntryValueOffsets[EntryPlace(CatalogField::Dir)]);
static_assert(offsetof(EntryRecord, Size) == EntryValueOffsets[EntryPlace(CatalogField::Size)]);
static_assert(offsetof(EntryRecord, Volume) == EntryValueOffsets[EntryPlace(CatalogField::Volume)]);
static_assert(offsetof(EntryRecord, Box) == EntryValueOffsets[EntryPlace(CatalogField::Box)]);
static_assert(offsetof(EntryRecord, Res) == EntryValueOffsets[EntryPlace(CatalogField::Res)]);
static_assert(offsetof(EntryRecord, Colors) == EntryValueOffsets[EntryPlace(CatalogField::Colors)]);
static_assert(offsetof(EntryRecord, Type) == EntryValueOffsets[EntryPlace(CatalogField::Type)]);
static_assert(offsetof(EntryRecord, Remark) == EntryValueOffsets[EntryPlace(CatalogField::Remark)]);

// Access to the values by place (0 to EntryFieldCount - 1); another place
// has no value and takes none.
std::string_view EntryValueView(const EntryRecord& record, int place);
std::string EntryValue(const EntryRecord& record, int place);
void SetEntryValue(EntryRecord& record, int place, std::string_view value);

// The record's values in their rows of CatalogFields, as views into it; the
// rows of fields without a place are empty.
TCatalogValues CatalogValuesOf(const EntryRecord& record);
