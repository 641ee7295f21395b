// The operations of the random run, one row each: name, weight, what the
// command checks first, the keys that start it, and the method that scripts
// the rest and says what the model expects.
#include "proof/proofrun.h"

namespace proof {

namespace {

const std::vector<TOperation> kOperations = {
    // name, weight, what the command checks first, its keys, the method
    {"open catalogue", 8, TNeeds::None, {"F3"}, &TProofRun::OpenCatalogue},
    {"reopen", 3, TNeeds::None, {"F3"}, &TProofRun::ReopenCatalogue},
    {"open missing", 2, TNeeds::None, {"F3"}, &TProofRun::OpenMissing},
    {"new catalogue", 1, TNeeds::None, {"Alt-D", "n"}, &TProofRun::NewCatalogue},
    {"close", 4, TNeeds::None, {"F2"}, &TProofRun::CloseCatalogue},
    {"new entry", 16, TNeeds::Open, {"Alt-B", "n"}, &TProofRun::NewEntry},
    {"take over", 10, TNeeds::Open, {"F9"}, &TProofRun::TakeOver},
    {"edit", 14, TNeeds::OpenEntries, {"F4"}, &TProofRun::EditEntry},
    {"delete", 10, TNeeds::OpenEntries, {"Del"}, &TProofRun::DeleteEntry},
    {"information", 4, TNeeds::OpenEntries, {"F1"}, &TProofRun::EntryInformation},
    {"resize", 3, TNeeds::None, {}, &TProofRun::ResizeTerminal},
    {"pack", 3, TNeeds::OpenEntries, {"Alt-D", "d"}, &TProofRun::Pack},
    {"text export", 3, TNeeds::OpenEntries, {"Alt-P", "x"}, &TProofRun::TextExport},
    {"text import", 3, TNeeds::Open, {"Alt-P", "i"}, &TProofRun::TextImport},
    {"dbf import", 2, TNeeds::Open, {"Alt-P", "d"}, &TProofRun::DbfImport},
    {"find file", 3, TNeeds::OpenEntries, {"Alt-B", "s"}, &TProofRun::FindFile},
    {"exact search", 4, TNeeds::OpenEntries, {"Alt-S"}, &TProofRun::ExactSearch},
    {"find next", 4, TNeeds::OpenEntries, {"Alt-N"}, &TProofRun::FindNext},
    {"copy picture", 3, TNeeds::OpenEntries, {"Alt-F5"}, &TProofRun::CopyPicture},
    {"statistics", 2, TNeeds::OpenEntries, {"Alt-B", "t"}, &TProofRun::Statistics},
    {"output options", 2, TNeeds::None, {"Alt-O", "a"}, &TProofRun::OutputOptions},
    {"form file", 1, TNeeds::None, {"Alt-P", "f"}, &TProofRun::ChooseFormFile},
    {"report current", 2, TNeeds::OpenEntries, {"Alt-P", "a"}, &TProofRun::ReportCurrent},
    {"report by criteria", 2, TNeeds::OpenEntries, {"Alt-P", "k"}, &TProofRun::ReportByCriteria},
    {"report all", 2, TNeeds::OpenEntries, {"Alt-P", "g"}, &TProofRun::ReportAll},
};

}  // namespace

const std::vector<TOperation>& Operations() { return kOperations; }

}  // namespace proof
