// Copying the focused entry's picture ("~K~opieren"): the disk prompt, the
// look at the medium (its label, the picture on it, its length), the target
// dialog, and the copy, checked byte for byte against the picture that is on
// the disk in drive A, or the message when it is not there.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "dos/dospath.h"
#include "dos/shortname.h"
#include "entry/entryline.h"
#include "intake/intake_fixture.h"
#include "proof/proofrun.h"
#include "proof/text.h"
#include "tv/collection.h"
#include "tv/dialog.h"

namespace proof {

namespace {

// Names the copy can be foretold for: 8.3 names in upper case as the disk's
// names are.
bool PlainName(const std::string& name) {
  if (!dos::IsValidShortName(name)) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.')) return false;
  return true;
}

// SIZE as the picture commands read it: a number, blanks around it allowed.
bool SizeDiffers(const std::string& size, size_t length) {
  const size_t first = size.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const std::string digits = size.substr(first, size.find_last_not_of(' ') - first + 1);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
  return digits.find_first_not_of('0') == std::string::npos ? length != 0
                                                              : std::stoull(digits) != length;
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
  const std::string prompt = "Bitte Datenträger " + Utf8(volume) + " aus Box " + Utf8(box) +
                             " in Laufwerk " + Utf8(dir.substr(0, 2)) + " einlegen !";
  ScriptExpectMessage(prompt);
  // Only pictures taken over from a disk are copied; the prompt is refused
  // for the others.
  const bool fromDisk = (dir == "A:\\" || dir == "A:\\SUB\\") && PlainName(name);
  if (!fromDisk || Chance(10)) {
    Term().Key("Esc");
    return;
  }
  Term().Key("Enter");
  // Drive A holds the disk made last: a label of its own that is not the
  // entry's is named, and the prompt comes again.
  if (!diskLabel_.empty() && diskLabel_ != dos::UpperAscii(volume)) {
    ScriptExpectMessage("Im Laufwerk A: liegt der Datenträger " + Utf8(diskLabel_) + " !");
    Term().Key("Enter");
    ScriptExpectMessage(prompt);
    Term().Key("Esc");
    ++counts_["copy picture, another disk"];
    return;
  }
  const auto onDisk = diskFiles_.find(dir + name);
  if (onDisk == diskFiles_.end()) {
    ScriptExpectMessage(Utf8(dir + name) + " existiert nicht !");
    Term().Key("Enter");
    ++counts_["copy picture, not on the disk"];
    return;
  }
  const std::string bytes = FixtureBytes(onDisk->second);
  const std::string& size = entry.values[4];
  if (SizeDiffers(size, bytes.size())) {
    ScriptExpectMessage(name + " ist " + std::to_string(bytes.size()) + " Bytes groß, im Katalog stehen " +
                        Utf8(size) + " Bytes. Trotzdem fortfahren ?");
    ++counts_["copy picture, length asked"];
    if (Chance(30)) {
      Term().Key("n");
      return;
    }
    Term().Key("y");
  }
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
  if (target == "C:\\FEHLT\\") {
    ScriptExpectMessage("Kann Zieldatei nicht öffnen !");
    Term().Key("Enter");
    return;
  }
  model_.texts["KOPIE/" + name] = bytes;
  ++counts_["copy picture, copied"];
  afterStep_.push_back([this] { EXPECT_EQ(App().CopyTargetDir, copyTarget_); });
}

}  // namespace proof
