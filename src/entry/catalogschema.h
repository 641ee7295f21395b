// The schema every catalogue has: nine character fields, in record order.
// Catalogue code names fields through these constants and fills a table's
// field table with SetCatalogSchema before creating a catalogue file.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "dbf/dbf.h"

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
}  // namespace CatalogField

struct TCatalogFieldDef {
  std::string_view Name;
  uint8_t Length;
};

inline constexpr int CatalogFieldCount = 9;
inline constexpr std::array<TCatalogFieldDef, CatalogFieldCount> CatalogSchema = {{
    {CatalogField::Name, 12},
    {CatalogField::Dir, 65},
    {CatalogField::Volume, 11},
    {CatalogField::Box, 11},
    {CatalogField::Size, 8},
    {CatalogField::Res, 9},
    {CatalogField::Colors, 5},
    {CatalogField::Type, 10},
    {CatalogField::Remark, 30},
}};

// The file layout that follows from the schema.
inline constexpr uint16_t CatalogRecordLength = 162;
inline constexpr uint16_t CatalogHeaderLength = 321;

// FieldCount 9 and the nine entries: type C, 0 decimals, offset 0 (DbfCreate
// computes the offsets).
void SetCatalogSchema(TDbfTable& table);
