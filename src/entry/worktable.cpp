#include "entry/worktable.h"

#include "dos/blockfile.h"
#include "dos/replacefile.h"

int32_t RecordsInFile(TDbfTable& table) {
  uint64_t size = 0;
  if (table.TableFile.Size(size) != 0 || table.RecordLength == 0) return table.RecordCount;
  const uint64_t start = table.DataStart > 0 ? table.DataStart - 1u : 0u;
  if (size <= start) return 0;
  const uint64_t held = (size - start) / table.RecordLength;
  return held < static_cast<uint64_t>(table.RecordCount) ? static_cast<int32_t>(held)
                                                         : table.RecordCount;
}

namespace {

// work, its fields set, made under workName.
bool CreateFresh(TDbfTable& catalogue, TDbfTable& work, const std::string& workName) {
  // Made exclusively, so never the catalogue; asked all the same, as every
  // writer asks about the file it opened.
  DbfCreateFresh(work, workName,
                 [&](const dos::TBlockFile& opened) { return opened.IsSameFile(catalogue.TableFile); });
  return DbfResult == dbfOk;
}

}  // namespace

namespace {

bool HasField(const TDbfTable& table, std::string_view name) {
  DbfFindField(table, name);
  return DbfResult == dbfOk;
}

}  // namespace

int FieldCountOfItsFieldsAnd(const TDbfTable& catalogue, std::span<const TCatalogFieldDef> added) {
  int count = catalogue.FieldCount;
  for (const TCatalogFieldDef& field : added) count += HasField(catalogue, field.Name) ? 0 : 1;
  return count;
}

bool CreateWorkTableOfItsFields(TDbfTable& catalogue, TDbfTable& work, const std::string& workName,
                                std::span<const TCatalogFieldDef> added) {
  if (FieldCountOfItsFieldsAnd(catalogue, added) > DbfMaxFields) return false;
  work.FieldCount = catalogue.FieldCount;
  for (int field = 1; field <= catalogue.FieldCount; ++field) {
    work.Fields[field] = catalogue.Fields[field];
    work.Fields[field].Offset = 0;  // the create's to compute
  }
  for (const TCatalogFieldDef& field : added)
    if (!HasField(catalogue, field.Name))
      work.Fields[++work.FieldCount] = TDbfFieldDef{std::string(field.Name), field.Type, field.Length, 0, 0};
  return CreateFresh(catalogue, work, workName);
}

void DiscardWorkTable(TDbfTable& work, const std::string& workName) {
  const bool ours = work.TableFile.IsSameFileAs(workName);
  DbfClose(work);
  if (ours) dos::DeleteFile(workName);
}

int ReplaceByWorkTable(TDbfTable& catalogue, const std::string& fileName, TDbfTable& work,
                       const std::string& workName) {
  if (!catalogue.TableFile.IsSameFileAs(fileName)) {
    DiscardWorkTable(work, workName);
    return CatalogueNameLost;
  }
  // The catalogue's lock is held until the old file has lost its name, the
  // work table's (the new file's) from its creation on.
  const int replaced = dos::ReplaceFile(workName, fileName, &work.TableFile);
  // The new table stays under its own name when it could not take the
  // catalogue's. Where the file system keeps no locks, the lock file beside
  // the catalogue's name stays where it is, the new table's now.
  if (replaced != 0) DbfClose(work);
  else work.TableFile.TakeLockFileOf(catalogue.TableFile);
  return replaced;
}
