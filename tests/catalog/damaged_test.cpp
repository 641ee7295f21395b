// Damaged catalogue files, made at random from a sound one: whatever the
// loader lists, every line names a live record of the file under its own
// number, and what cannot be a table leaves no catalogue open.
#include <random>
#include <string>

#include "catalog_fixture.h"

namespace cattest {
namespace {

TEST_F(CatalogTest, EveryListedLineNamesItsOwnLiveRecord) {
  std::vector<TRecord> records;
  for (int n = 1; n <= 60; ++n) records.push_back({"N" + std::to_string(n), n % 7 == 0});
  const std::string sound = CatalogImage(records);
  std::mt19937 random(20240601);
  TCatalogApp& app = Start();
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    std::string bytes = sound;
    switch (round % 3) {
      case 0:  // cut anywhere
        bytes.resize(random() % bytes.size());
        break;
      case 1: {  // another record count
        const uint32_t count = random() % 4 == 0 ? static_cast<uint32_t>(random()) : random() % 200;
        for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(count >> (8 * i));
        break;
      }
      default:  // bytes of the header and the records overwritten
        for (int i = 0; i < 8; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
    }
    WriteFile("KAPUTT.DBF", bytes);
    Term().Key("Enter");  // the loader's message or its refusal
    app.LoadDatabase("C:\\KAPUTT.DBF");
    if (!app.DatabaseOpen) {
      EXPECT_TRUE(ListedNames().empty());
      continue;
    }
    const int32_t dataStart = app.DatabaseTable->DataStart;
    const int32_t length = app.DatabaseTable->RecordLength;
    for (int i = 0; i < app.EntryList->Count(); ++i) {
      const std::string& line = app.EntryList->At(i);
      const int n = EntryLineRecord(line);
      ASSERT_GE(n, 1);
      ASSERT_LE(n, app.DatabaseTable->RecordCount);
      const size_t flagAt = static_cast<size_t>(dataStart - 1) + size_t(n - 1) * length;
      ASSERT_LE(flagAt + length, bytes.size()) << "record " << n << " is not in the file";
      EXPECT_NE(bytes[flagAt], '*') << "record " << n << " is deleted";
      DbfGoto(*app.DatabaseTable, n);
      EXPECT_EQ(EntryLineTrimmedName(line), DbfGetField(*app.DatabaseTable, "NAME")) << n;
    }
  }
  app.EmergencyClose();
}

}  // namespace
}  // namespace cattest
