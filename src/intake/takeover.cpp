// Taking one found picture over: the entry proposed in the record dialog,
// and on confirmation stored with the values carried on.
#include "dos/errors.h"
#include "entry/catalogschema.h"
#include "intake/handlers.h"
#include "intake/storeentry.h"
#include "pictures/scannedfile.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/msgbox.h"
#include "workspace/messages.h"
#include "workspace/workspace.h"

bool intake::AddScannedFile(TWorkspace& app, const std::string& path, std::string& volume,
                            std::string& box, std::string& remark) {
  if (!TakeOverHasRoom(app.EntryList->Count(), app.DatabaseTable->RecordCount)) {
    ReportNoMoreRecords();
    return false;
  }
  TScannedProposal proposal;
  EntryRecord& record = proposal.Record;
  // A file gone, unreadable or no file at all since the scan: said so, then
  // proposed like a rejected one, so the user still decides.
  if (ProposeScannedEntry(path, volume, box, remark, app.PictureTypes, proposal,
                          IsExtendedCatalogue(*app.DatabaseTable)) != dos::dosOk)
    tv::MessageBox("Kann " + path + " nicht lesen !", tv::mfError | tv::mfOKButton);
  const EntryRecord proposed = record;
  if (app.RunRecordDialog("Neuer Datensatz", record) == tv::cmCancel) return false;
  // A name or directory typed over no longer names the file HOSTPATH holds,
  // as after an edit.
  if (record.Name.Str() != proposed.Name.Str() || record.Dir.Str() != proposed.Dir.Str())
    proposal.Facts.HostPath.clear();
  box = record.Box.Str();
  remark = record.Remark.Str();
  volume = record.Volume.Str();
  return StoreNewEntry(app, record, ScannedValuesOf(proposal));
}

bool intake::LeavesOutScannedFile(TWorkspace& app, const std::string& path) {
  const TScannedLeftOut why = ScannedFileLeftOut(*app.DatabaseTable, path);
  if (why == TScannedLeftOut::None) return false;
  tv::MessageBox(LeftOutMessage(why, path), tv::mfError | tv::mfOKButton);
  return true;
}
