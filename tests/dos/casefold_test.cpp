// Letter case when paths are resolved: DOS folds a-z and the letters its
// country table pairs in CP437, so \äpfel finds the host's ÄPFEL; the names
// the layer presents and its own upper-casing keep to a-z. Typed paths take
// "/" for "\".
#include <gtest/gtest.h>

#include "dos/blockfile.h"
#include "dos/casefold.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TScopedDrives;
using testing::TTempTree;

TEST(CaseFold, PairsTheCountryTableLetters) {
  const std::string lower = "abcz\x84\x94\x81\x82\x86\x91\x87\xA4";  // ... ä ö ü é å æ ç ñ
  const std::string upper = "ABCZ\x8E\x99\x9A\x90\x8F\x92\x80\xA5";  // ... Ä Ö Ü É Å Æ Ç Ñ
  for (size_t i = 0; i < lower.size(); ++i) {
    EXPECT_EQ(FoldDosCase(static_cast<uint8_t>(lower[i])), static_cast<uint8_t>(upper[i])) << i;
    EXPECT_EQ(FoldDosCase(static_cast<uint8_t>(upper[i])), static_cast<uint8_t>(upper[i])) << i;
  }
  // Letters without a partner in CP437 (â, ß, ÿ) and everything else stay.
  for (uint8_t byte : {0x83, 0xE1, 0x98, 0x7E, 0x01, 0xFF}) EXPECT_EQ(FoldDosCase(byte), byte);
  EXPECT_TRUE(SameDosName("\x84PFEL", "\x8EPFEL"));
  EXPECT_FALSE(SameDosName("\x84PFEL", "APFEL"));
  // The layer's own upper case is a-z only.
  EXPECT_EQ(UpperAscii("\x84pfel"), "\x84PFEL");
}

// Each row: a host directory holding one picture, and the DOS spellings that
// find it (the presented name keeps the host's letter case beyond a-z).
TEST(CaseFold, ResolvesUmlautsInEitherCase) {
  struct TCase {
    const char* hostDir;
    std::vector<std::string> typed;
  };
  const TCase cases[] = {
      {"ÄPFEL", {"C:\\\x84pfel", "C:\\\x8EPFEL", "c:\\\x84PFEL"}},
      {"äpfel", {"C:\\\x8EPFEL", "C:\\\x84pfel"}},
      {"Müll", {"C:\\M\x9ALL", "C:\\m\x81ll"}},
      {"ÑANDU", {"C:\\\xA4" "andu"}},
      {"Façade", {"C:\\FA\x80" "ADE", "C:\\fa\x87" "ade"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.hostDir);
    TTempTree tree;
    tree.File(std::string(c.hostDir) + "/foto.gif", "GIF");
    TScopedDrives drives("C=" + tree.Root());
    for (const std::string& dir : c.typed) {
      TBlockFile file;
      EXPECT_EQ(file.Open(dir + "\\FOTO.GIF", OpenMode::ReadOnly), dosOk) << Utf8FromCp437(dir);
      TSearchRec rec;
      EXPECT_EQ(FindFirst(dir + "\\*.GIF", faAnyFile, rec), dosOk) << Utf8FromCp437(dir);
      EXPECT_EQ(rec.Name, "FOTO.GIF");
      EXPECT_TRUE(IsDirectory(dir)) << Utf8FromCp437(dir);
    }
    // A name of another letter does not match.
    TBlockFile file;
    EXPECT_EQ(file.Open("C:\\APFEL\\FOTO.GIF", OpenMode::ReadOnly), dosPathNotFound);
  }
}

TEST(CaseFold, WildcardsCompareTheSameWay) {
  TTempTree tree;
  tree.File("ÄRGER.GIF", "GIF");
  TScopedDrives drives("C=" + tree.Root());
  TSearchRec rec;
  ASSERT_EQ(FindFirst("C:\\\x84RG*.GIF", faAnyFile, rec), dosOk);
  EXPECT_EQ(rec.Name, "\x8ERGER.GIF");  // as the host spells it
}

TEST(TypedPaths, SlashesBecomeBackslashes) {
  EXPECT_EQ(WithDosSeparators("/"), "\\");
  EXPECT_EQ(WithDosSeparators("a:/sub/x.gif"), "a:\\sub\\x.gif");
  EXPECT_EQ(WithDosSeparators("\\BILDER"), "\\BILDER");
  TTempTree tree;
  tree.Dir("sub");
  TScopedDrives drives("C=" + tree.Root());
  EXPECT_EQ(FExpand("c:/sub/neu.dbf"), "C:\\SUB\\NEU.DBF");
  EXPECT_EQ(FExpand("c:/fehlt/neu.dbf"), "C:\\FEHLT\\NEU.DBF");
}

}  // namespace
}  // namespace dos
