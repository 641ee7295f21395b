// Taking one found picture over: its header read, the entry proposed in the
// record dialog, and on confirmation stored with the values carried on.
#include "intake/scannedfile.h"

#include "dbf/catalogschema.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "intake/entrystore.h"
#include "intake/scannedvalues.h"
#include "shell/app.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/msgbox.h"

EntryRecord MakeScannedRecord(const std::string& path, const PictureInfo& info,
                              const std::string& volume, const std::string& box,
                              const std::string& remark) {
  const std::string upper = dos::UpperAscii(path);
  const size_t nameStart = dos::DosNameStart(upper, dos::kWrittenSeparators);
  EntryRecord record;
  record.Name = std::string_view(upper).substr(nameStart);
  record.Dir = std::string_view(upper).substr(0, nameStart);
  record.Size = ScannedSizeText(info.Size);
  record.Volume = volume;
  record.Box = box;
  record.Res = ScannedResolutionText(info.Width, info.Height);
  record.Colors = ScannedColorsText(info.Colors);
  record.Type = info.Type;
  record.Remark = remark;
  return record;
}

int ProposeScannedEntry(const std::string& path, const std::string& volume, const std::string& box,
                        const std::string& remark, const TPictureTypes& types, EntryRecord& record) {
  PictureInfo info;
  const int read = AnalyzePicture(path, info, types);
  record = MakeScannedRecord(path, info, volume, box, remark);
  return read;
}

bool ScannedFileFits(const TDbfTable& table, const std::string& path) {
  // An extended catalogue keeps the whole path beside its DIR.
  return IsExtendedCatalogue(table) || ScannedDirFits(path);
}

std::string LeftOutMessage(const std::string& path) {
  return "Verzeichnis zu lang, nicht übernommen: "_cp +
         path.substr(dos::DosNameStart(path, dos::kWrittenSeparators));
}

bool TakeOverHasRoom(int listedEntries, int32_t recordCount) {
  return listedEntries <= MaxScanEntries && RecordNumberLeft(recordCount);
}

bool TCatalogApp::AddScannedFile(const std::string& path, std::string& volume, std::string& box,
                                 std::string& remark) {
  if (!TakeOverHasRoom(EntryList->Count(), DatabaseTable->RecordCount)) {
    ReportNoMoreRecords();
    return false;
  }
  EntryRecord record;
  // A file gone, unreadable or no file at all since the scan: said so, then
  // proposed like a rejected one, so the user still decides.
  if (ProposeScannedEntry(path, volume, box, remark, PictureTypes, record) != dos::dosOk)
    tv::MessageBox("Kann " + path + " nicht lesen !", tv::mfError | tv::mfOKButton);
  if (RunRecordDialog("Neuer Datensatz", record) == tv::cmCancel) return false;
  box = record.Box.Str();
  remark = record.Remark.Str();
  volume = record.Volume.Str();
  return StoreNewEntry(*this, record);
}

bool TCatalogApp::LeavesOutScannedFile(const std::string& path) {
  if (ScannedFileFits(*DatabaseTable, path)) return false;
  tv::MessageBox(LeftOutMessage(path), tv::mfError | tv::mfOKButton);
  return true;
}
