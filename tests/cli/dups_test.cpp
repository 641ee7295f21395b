// grafidex dups: the entries that hold the same picture, over catalogues.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

using namespace clitest;

namespace {

std::string PrintOf(uint64_t n) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(n * 0x9E3779B97F4A7C15ull));
  return text;
}

std::string BytesOf(int photo) { return std::to_string(2'000'000 + 7919 * photo); }

TExtendedRow Photo(const std::string& volume, const std::string& name, const std::string& hostPath,
                   const std::string& bytes, const std::string& print) {
  return {{name, "A:\\DCIM\\", volume, "", "", "", "", "JPEG", ""}, hostPath, bytes, "", "", "2026-06-12 18:30:12",
          "Pixel 8", print};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string Field(const std::string& line, size_t n) {
  size_t from = 0;
  for (size_t i = 0; i < n; ++i) from = line.find('\t', from) + 1;
  return line.substr(from, line.find('\t', from) - from);
}

// Two cards of 100 photos each that share 40: the even photos 0-78 of the
// first are on the second too, in reverse order, every fourth renamed, one
// of them with its host path emptied (an edit of its NAME). The others look
// alike without being the same: same length, other content; same content
// hash, other length; and a deleted entry of a shared photo.
class DupsTest : public CliTest {
 protected:
  void SetUp() override {
    std::vector<TExtendedRow> first, second;
    for (int i = 0; i < 100; ++i)
      first.push_back(Photo("KARTE1", "IMG_" + std::to_string(i) + ".JPG",
                            "DCIM/100CANON/IMG_" + std::to_string(1000 + i) + ".JPG", BytesOf(i), PrintOf(i)));
    for (int s = 39; s >= 0; --s) {
      const int i = 2 * s;
      std::string hostPath = s % 4 == 0 ? "Urlaub/Strand " + std::to_string(s) + ".jpg"
                                        : "DCIM/100CANON/IMG_" + std::to_string(1000 + i) + ".JPG";
      if (s == 5) hostPath.clear();
      second.push_back(Photo("KARTE2", "S" + std::to_string(s) + ".JPG", hostPath, BytesOf(i), PrintOf(i)));
    }
    second.push_back(Photo("KARTE2", "LEN.JPG", "DCIM/len.jpg", BytesOf(1), PrintOf(501)));
    second.push_back(Photo("KARTE2", "HASH.JPG", "DCIM/hash.jpg", BytesOf(502), PrintOf(3)));
    TExtendedRow deleted = Photo("KARTE2", "WEG.JPG", "DCIM/weg.jpg", BytesOf(7), PrintOf(7));
    deleted.deleted = true;
    second.push_back(deleted);
    for (int k = 0; k < 57; ++k)
      second.push_back(Photo("KARTE2", "N" + std::to_string(k) + ".JPG", "DCIM/n" + std::to_string(k) + ".jpg",
                             BytesOf(600 + k), PrintOf(600 + k)));
    // Typed entries have no fingerprint.
    for (int k = 0; k < 3; ++k)
      second.push_back({{"HAND" + std::to_string(k) + ".JPG", "A:\\", "KARTE2", "", "", "", "", "JPEG", ""}});
    WriteExtendedCatalogue("K1.DBF", first);
    WriteExtendedCatalogue("K2.DBF", second);
  }
};

TEST_F(DupsTest, TwoCardsSharingFortyPhotosGiveExactlyThoseFortyPairs) {
  const TCliRun run = Cli({"dups", "K1.DBF", "K2.DBF"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "grafidex dups: 3 entries without a fingerprint (PRINT) left out\n");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 40u * 3 - 1);
  for (int s = 0; s < 40; ++s) {
    const std::string& one = lines[3 * s];
    const std::string& other = lines[3 * s + 1];
    if (s < 39) {
      EXPECT_EQ(lines[3 * s + 2], "") << s;
    }
    const int i = 2 * s;
    // In the order of the first entries, each group in the order of the
    // catalogues given.
    EXPECT_EQ(one, "KARTE1\t\tDCIM/100CANON/IMG_" + std::to_string(1000 + i) + ".JPG\t" + BytesOf(i) +
                       "\t2026-06-12 18:30:12\tK1.DBF")
        << s;
    EXPECT_EQ(Field(other, 0), "KARTE2") << s;
    EXPECT_EQ(Field(other, 3), BytesOf(i)) << s;
    EXPECT_EQ(Field(other, 5), "K2.DBF") << s;
    const std::string hostPath = s == 5       ? "A:\\DCIM\\S5.JPG"
                                 : s % 4 == 0 ? "Urlaub/Strand " + std::to_string(s) + ".jpg"
                                              : "DCIM/100CANON/IMG_" + std::to_string(1000 + i) + ".JPG";
    EXPECT_EQ(Field(other, 2), hostPath) << s;
  }
}

TEST_F(DupsTest, GroupsFollowTheCataloguesInTheOrderGiven) {
  const TCliRun run = Cli({"dups", "K2.DBF", "K1.DBF"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 40u * 3 - 1);
  // The second card holds them in reverse order: photo 78 comes first.
  EXPECT_EQ(Field(lines[0], 2), "DCIM/100CANON/IMG_1078.JPG");
  EXPECT_EQ(Field(lines[0], 5), "K2.DBF");
  EXPECT_EQ(Field(lines[1], 5), "K1.DBF");
  EXPECT_EQ(Field(lines[lines.size() - 2], 2), "Urlaub/Strand 0.jpg");
}

TEST_F(DupsTest, NoneFoundOrACatalogueThatCannotBeRead) {
  TCliRun run = Cli({"dups", "K1.DBF"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");

  // A classic catalogue has no fingerprints: its entries are left out.
  WriteCatalogue("ALT.DBF", {
      {{"A.GIF", "A:\\", "DISK1", "", "10", "", "", "GIF89a", ""}},
      {{"B.GIF", "A:\\", "DISK1", "", "10", "", "", "GIF89a", ""}},
  });
  run = Cli({"dups", "ALT.DBF", "K1.DBF"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "grafidex dups: 2 entries without a fingerprint (PRINT) left out\n");

  run = Cli({"dups", "FEHLT.DBF", "K1.DBF", "K2.DBF"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Lines(run.out).size(), 40u * 3 - 1);
  EXPECT_EQ(run.err,
            "grafidex dups: cannot open FEHLT.DBF: no such file\n"
            "grafidex dups: 3 entries without a fingerprint (PRINT) left out\n");
}

}  // namespace
