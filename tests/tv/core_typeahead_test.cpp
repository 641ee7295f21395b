// Keys typed ahead: the program works them off without a frame in between
// and shows the last state before it waits again.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core_app.h"
#include "tv/collection.h"
#include "tv/listbox.h"
#include "tv/scrollbar.h"
#include "tv/window.h"

using namespace tv;
using tvtest::TTestApp;

namespace {

// A window with a long list, focused; the screen after the script.
struct TListScreen {
  std::string screen;
  uint64_t flushesInBurst = 0;
};

TListScreen RunBurst(bool typeAhead, int pgDn) {
  TVirtualDriver term;
  TTestApp app{term};
  TStringCollection lines(1000, 10, true);
  for (int i = 0; i < 1000; ++i) lines.AtInsert(i, "Zeile " + std::to_string(i));
  auto* window = new TWindow(TRect(0, 0, 40, 20), "Liste", 1);
  auto* bar = new TScrollBar(TRect(38, 1, 39, 19));
  window->Insert(bar);
  auto* list = new TListBox(TRect(1, 1, 38, 19), 1, bar);
  window->Insert(list);
  list->NewList(&lines);
  list->Select();
  TProgram::deskTop->Insert(window);
  app.Flush();

  TListScreen result;
  uint64_t before = 0;
  term.TypeAhead(typeAhead).Checkpoint([&] { before = term.FlushCount(); });
  for (int i = 0; i < pgDn; ++i) term.Key("PgDn");
  term.Checkpoint([&] {
    result.flushesInBurst = term.FlushCount() - before;
    result.screen = term.Dump();
  });
  term.Key("Alt-X");
  app.Run();
  list->NewList(nullptr);
  return result;
}

TEST(TypeAhead, ABurstOfKeysIsShownOnceAndEndsOnTheSameScreen) {
  const TListScreen keyByKey = RunBurst(false, 100);
  const TListScreen burst = RunBurst(true, 100);
  EXPECT_EQ(burst.screen, keyByKey.screen);
  EXPECT_NE(burst.screen.find("Zeile 999"), std::string::npos) << burst.screen;
  EXPECT_EQ(keyByKey.flushesInBurst, 100u);  // a frame before each key
  EXPECT_EQ(burst.flushesInBurst, 1u);       // the last state, before the wait
}

}  // namespace
