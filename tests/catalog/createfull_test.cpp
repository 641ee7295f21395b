// A catalogue that the disk cannot hold (full, here a file size limit below
// the 322 bytes of an empty catalogue): reported, and no file left behind.
#include <signal.h>
#include <sys/resource.h>

#include "catalog/catalog_fixture.h"

using namespace cattest;

TEST_F(CatalogTest, ACreateOnAFullDiskIsReportedAndLeavesNoFile) {
  TCatalogApp& app = Start();
  std::string box;
  Term().Checkpoint([&] { box = ModalText(); }).Key("Enter");
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const rlimit limited{100, saved.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  app.CreateDatabase("C:\\NEU.DBF");
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(box, "Kann C:\\NEU.DBF nicht anlegen !");
  EXPECT_FALSE(app.DatabaseOpen);
  EXPECT_FALSE(FileExists("NEU.DBF"));
}
