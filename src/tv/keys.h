// Key codes: PC scan code << 8 | character. Alt+letter is the letter's scan
// code with character 0.
#pragma once
#include <cstdint>

namespace tv {

enum : uint16_t {
  kbNoKey = 0x0000,
  kbEsc = 0x011B, kbBack = 0x0E08, kbTab = 0x0F09, kbShiftTab = 0x0F00,
  kbEnter = 0x1C0D, kbCtrlEnter = 0x1C0A, kbSpace = 0x3920,
  kbUp = 0x4800, kbDown = 0x5000, kbLeft = 0x4B00, kbRight = 0x4D00,
  kbHome = 0x4700, kbEnd = 0x4F00, kbPgUp = 0x4900, kbPgDn = 0x5100,
  kbIns = 0x5200, kbDel = 0x5300,
  kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlHome = 0x7700, kbCtrlEnd = 0x7500,
  kbCtrlPgUp = 0x8400, kbCtrlPgDn = 0x7600,
  kbShiftIns = 0x0500, kbShiftDel = 0x0700, kbCtrlIns = 0x0400, kbCtrlDel = 0x0600,
  kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
  kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
  kbShiftF1 = 0x5400, kbShiftF2 = 0x5500, kbShiftF3 = 0x5600, kbShiftF4 = 0x5700,
  kbShiftF5 = 0x5800, kbShiftF6 = 0x5900, kbShiftF7 = 0x5A00, kbShiftF8 = 0x5B00,
  kbShiftF9 = 0x5C00, kbShiftF10 = 0x5D00,
  kbCtrlF1 = 0x5E00, kbCtrlF2 = 0x5F00, kbCtrlF3 = 0x6000, kbCtrlF4 = 0x6100,
  kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300, kbCtrlF7 = 0x6400, kbCtrlF8 = 0x6500,
  kbCtrlF9 = 0x6600, kbCtrlF10 = 0x6700,
  kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00, kbAltF4 = 0x6B00,
  kbAltF5 = 0x6C00, kbAltF6 = 0x6D00, kbAltF7 = 0x6E00, kbAltF8 = 0x6F00,
  kbAltF9 = 0x7000, kbAltF10 = 0x7100,
  kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300, kbAltT = 0x1400,
  kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700, kbAltO = 0x1800, kbAltP = 0x1900,
  kbAltA = 0x1E00, kbAltS = 0x1F00, kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200,
  kbAltH = 0x2300, kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600,
  kbAltZ = 0x2C00, kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000,
  kbAltN = 0x3100, kbAltM = 0x3200,
  kbAltSpace = 0x0200,
};

// Modifier bits of TEvent::keyDown.controlKeyState.
enum : uint16_t { kbShift = 0x0003, kbCtrlShift = 0x0004, kbAltShift = 0x0008 };

// Alt+letter code for a letter (a-z, A-Z, and the CP437 umlauts that a
// German keyboard's hot letters use map to 0); 0 when there is none.
uint16_t GetAltCode(char ch);
// The letter of an Alt+letter code, or 0.
char GetAltChar(uint16_t keyCode);
// Upper case of a CP437 character, umlauts included (ä -> Ä).
char UpperCp437(char ch);

// Whether a key event is a typed character to be taken as text. Keys the
// terminal decoder names (Enter, Tab, Backspace, Ctrl+letter ...) carry a scan
// code; a character typed or pasted whose CP437 code is below 0x20 (☺ ♪ ←)
// carries none and stays text.
inline bool IsTypedChar(uint16_t keyCode) {
  const auto ch = static_cast<uint8_t>(keyCode & 0xFF);
  return ch != 0 && (ch >= 0x20 || (keyCode >> 8) == 0);
}

}  // namespace tv
