// The catalogue's fields, one row each: name, type, width and the place of
// its input line in the record dialog. Everything that creates a catalogue,
// shows, reads or stores an entry, or limits a value to its field, takes
// them from this table. Catalogue code names fields through the constants
// of CatalogField.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dbf/dbf.h"
#include "dbf/dbflayout.h"

namespace CatalogField {
inline constexpr std::string_view Name = "NAME";      // picture file name with extension
inline constexpr std::string_view Dir = "DIR";        // directory of the picture file
inline constexpr std::string_view Volume = "VOLUME";  // volume label of its disk
inline constexpr std::string_view Box = "BOX";        // box that holds the disk
inline constexpr std::string_view Size = "SIZE";      // file size in bytes
inline constexpr std::string_view Res = "RES";        // width "x" height
inline constexpr std::string_view Colors = "COLORS";  // number of colours
inline constexpr std::string_view Type = "TYPE";      // picture type text
inline constexpr std::string_view Remark = "REMARK";  // free remark
// The fields of an extended catalogue: the file's own facts.
inline constexpr std::string_view HostPath = "HOSTPATH";  // path from the drive's root, as text
inline constexpr std::string_view Bytes = "BYTES";        // file length
inline constexpr std::string_view Width = "WIDTH";        // as the header stores it
inline constexpr std::string_view Height = "HEIGHT";
inline constexpr std::string_view Bits = "BITS";          // bits per pixel
inline constexpr std::string_view Modified = "MODIFIED";  // YYYY-MM-DD HH:MM:SS, local
inline constexpr std::string_view Taken = "TAKEN";        // when the photo was taken, same form
inline constexpr std::string_view Camera = "CAMERA";      // make and model
inline constexpr std::string_view Orient = "ORIENT";      // orientation 1-8, 0 none
inline constexpr std::string_view Print = "PRINT";        // content fingerprint, 16 hex digits
}  // namespace CatalogField

// A field without an input line in the record dialog.
inline constexpr int8_t NoDialogPlace = -1;

struct TCatalogFieldDef {
  std::string_view Name;
  char Type = 'C';  // 'C' text, 'N' a number (whole, no decimals)
  uint8_t Length = 0;
  int8_t Place = NoDialogPlace;  // input line of the record dialog, from 0
};

// In record order. The rows of CatalogSchema come first; a field that only
// some catalogues have is one more row after them.
inline constexpr auto CatalogFields = std::to_array<TCatalogFieldDef>({
    {CatalogField::Name, 'C', 12, 0},
    {CatalogField::Dir, 'C', 65, 1},
    {CatalogField::Volume, 'C', 11, 3},
    {CatalogField::Box, 'C', 11, 4},
    {CatalogField::Size, 'C', 8, 2},
    {CatalogField::Res, 'C', 9, 5},
    {CatalogField::Colors, 'C', 5, 6},
    {CatalogField::Type, 'C', 10, 7},
    {CatalogField::Remark, 'C', 30, 8},
    {CatalogField::HostPath, 'C', 254},
    {CatalogField::Bytes, 'N', 15},
    {CatalogField::Width, 'N', 10},
    {CatalogField::Height, 'N', 10},
    {CatalogField::Bits, 'N', 3},
    {CatalogField::Modified, 'C', 19},
    {CatalogField::Taken, 'C', 19},
    {CatalogField::Camera, 'C', 80},
    {CatalogField::Orient, 'N', 1},
    {CatalogField::Print, 'C', 16},
});

// The schema every catalogue has: the first rows.
inline constexpr int CatalogFieldCount = 9;
static_assert(CatalogFieldCount <= int{CatalogFields.size()});
inline constexpr std::span<const TCatalogFieldDef, CatalogFieldCount> CatalogSchema{
    CatalogFields.data(), CatalogFieldCount};

// The schema of an extended catalogue: every row. A table is extended when
// it has HOSTPATH, whatever made it.
inline constexpr std::span<const TCatalogFieldDef> ExtendedSchema{CatalogFields};
bool IsExtendedCatalogue(const TDbfTable& table);

// Which schema new catalogues get: GRDEX_FIELDS, "classic" (the default) or
// "extended".
enum class TCatalogKind : uint8_t { Classic, Extended };
std::span<const TCatalogFieldDef> SchemaOf(TCatalogKind kind);
// Reads GRDEX_FIELDS; false, with the message to show, for any other value.
bool CatalogKindFromEnvironment(TCatalogKind& kind, std::string& message);

// The row of a field name; CatalogFields.size() for a name it has no row for.
constexpr size_t CatalogRow(std::string_view name) {
  size_t row = 0;
  while (row < CatalogFields.size() && CatalogFields[row].Name != name) ++row;
  return row;
}

// A field's width, for limits known when the program is built; a name
// without a row does not compile.
consteval uint8_t CatalogFieldWidth(std::string_view name) {
  return CatalogFields.at(CatalogRow(name)).Length;
}

// The record length (deletion flag included) of a table of these fields.
constexpr uint16_t RecordLengthOf(std::span<const TCatalogFieldDef> fields) {
  size_t length = dbf::layout::FlagSize;
  for (const TCatalogFieldDef& field : fields) length += field.Length;
  return static_cast<uint16_t>(length);
}

// The file layout of a catalogue of CatalogSchema; every catalogue written so
// far has it.
inline constexpr uint16_t CatalogRecordLength = RecordLengthOf(CatalogSchema);
inline constexpr uint16_t CatalogHeaderLength =
    static_cast<uint16_t>(dbf::layout::HeaderLengthFor(CatalogFieldCount));
static_assert(CatalogRecordLength == 162 && CatalogHeaderLength == 321);

// ---- The fields of an entry: those with a place in the record dialog

inline constexpr int EntryFieldCount = [] {
  int count = 0;
  for (const TCatalogFieldDef& field : CatalogFields) count += field.Place != NoDialogPlace;
  return count;
}();

// In the record dialog's order, which is also that of the exchange files.
inline constexpr std::array<TCatalogFieldDef, EntryFieldCount> EntryFields = [] {
  std::array<TCatalogFieldDef, EntryFieldCount> fields{};
  for (const TCatalogFieldDef& field : CatalogFields)
    if (field.Place != NoDialogPlace) fields.at(field.Place) = field;
  return fields;
}();
static_assert(
    [] {
      for (int place = 0; place < EntryFieldCount; ++place)
        if (EntryFields[place].Place != place) return false;
      return true;
    }(),
    "every place of the record dialog is held by one field");

// A field's place; a name without a row does not compile.
consteval int EntryPlace(std::string_view name) { return CatalogFields.at(CatalogRow(name)).Place; }

// ---- Values of one record

// One value per row of CatalogFields, in its order. Views: good while what
// they view lives.
using TCatalogValues = std::array<std::string_view, CatalogFields.size()>;

// Values given in the entry's order (EntryFields), each in its field's row;
// the rows without a place stay empty.
template <typename Text>
TCatalogValues ValuesByRow(const std::array<Text, EntryFieldCount>& inEntryOrder) {
  TCatalogValues values{};
  for (size_t row = 0; row < CatalogFields.size(); ++row)
    if (const int place = CatalogFields[row].Place; place != NoDialogPlace)
      values[row] = inEntryOrder[place];
  return values;
}

// Fills the table's field table with fields (every catalogue's, unless a
// caller names others): their names, types and widths, 0 decimals, offset 0
// (DbfCreate computes the offsets).
void SetCatalogSchema(TDbfTable& table, std::span<const TCatalogFieldDef> fields = CatalogSchema);

// The first field of the schema, in its order, that an open table lacks;
// empty when it has them all.
std::string_view FirstMissingCatalogField(const TDbfTable& table);
