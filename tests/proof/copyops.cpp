// Copying the focused entry's picture ("~K~opieren"): the disk prompt, the
// target dialog, and the copy, checked byte for byte against the picture
// that is on the disk in drive A, or the message when it is not there.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "intake/intake_fixture.h"
#include "proof/proofrun.h"
#include "proof/text.h"
#include "shell/app.h"
#include "shell/entryline.h"
#include "tv/collection.h"
#include "tv/dialog.h"

namespace proof {

namespace {

// Names the copy can be foretold for: upper case as the disk's names are.
bool PlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.')) return false;
  return true;
}

std::string FixtureBytes(const std::string& fixture) {
  std::ifstream file(intake_test::PictureFixture(fixture), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

void TProofRun::CopyPicture() {
  // Mostly an entry whose picture is on the disk now in drive A.
  std::vector<int> onDiskNow;
  for (int i = 0; i < App().EntryList->Count(); ++i) {
    const TStoredRecord& r = model_.Open().records.at(static_cast<size_t>(EntryLineRecord(App().EntryList->At(i)) - 1));
    if (diskFiles_.count(r.values[1] + r.values[0])) onDiskNow.push_back(i);
  }
  const int index = !onDiskNow.empty() && Chance(60) ? onDiskNow[static_cast<size_t>(Pick(static_cast<int>(onDiskNow.size())))]
                                                     : Pick(App().EntryList->Count());
  const int record = EntryLineRecord(App().EntryList->At(index));
  ScriptFocusEntry(index);
  Start();
  const TStoredRecord& entry = model_.Open().records.at(static_cast<size_t>(record - 1));
  const std::string& name = entry.values[0];
  const std::string& dir = entry.values[1];
  const std::string& volume = entry.values[2];
  const std::string& box = entry.values[3];
  if (dir.empty() || volume.empty()) {
    ScriptExpectMessage("Zu diesem Bild sind Verzeichnis oder Datenträger nicht bekannt !");
    Term().Key("Enter");
    return;
  }
  ScriptExpectMessage("Bitte Datenträger " + Utf8(volume) + " aus Box " + Utf8(box) + " in Laufwerk " +
                      Utf8(dir.substr(0, 2)) + " einlegen !");
  // Only pictures taken over from a disk are copied; the prompt is refused
  // for the others.
  const bool fromDisk = (dir == "A:\\" || dir == "A:\\SUB\\") && PlainName(name);
  if (!fromDisk || Chance(10)) {
    Term().Key("Esc");
    return;
  }
  Term().Key("Enter");
  Term().Checkpoint([this] {
    auto* dialog = dynamic_cast<tv::TDialog*>(App().TopView());
    if (dialog == nullptr || dialog->GetTitle() != "Wohin kopieren ?") Fail("no copy target dialog");
  });
  if (Chance(5)) {
    Term().Key("Esc");
    return;
  }
  const int choice = Pick(100);
  const std::string target = choice < 60 ? "C:\\KOPIE" : choice < 85 ? "C:\\KOPIE\\" : choice < 90 ? "" : "C:\\FEHLT\\";
  Term().Key("Ctrl-Y").Type(target).Key("Enter");
  copyTarget_ = target;
  if (target.empty()) return;  // nothing to copy to
  const auto onDisk = diskFiles_.find(dir + name);
  if (onDisk == diskFiles_.end()) {
    ScriptExpectMessage("Kann Quelldatei nicht öffnen !");
    Term().Key("Enter");
    return;
  }
  if (target == "C:\\FEHLT\\") {
    ScriptExpectMessage("Kann Zieldatei nicht öffnen !");
    Term().Key("Enter");
    return;
  }
  model_.texts["KOPIE/" + name] = FixtureBytes(onDisk->second);
  ++counts_["copy picture, copied"];
  afterStep_.push_back([this] { EXPECT_EQ(App().CopyTargetDir, copyTarget_); });
}

}  // namespace proof
