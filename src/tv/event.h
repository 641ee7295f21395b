// Events: keyboard, mouse, command and broadcast messages.
#pragma once
#include <cstdint>

#include "tv/objects.h"

namespace tv {

// Event kinds are single bits, so one mask such as eventMask can name several at once and evMouse
// covers every mouse kind. A TEvent tells its kind in what, and its key, mouse or message data
// stands in the member for that kind.
enum : uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001, evMouseUp = 0x0002, evMouseMove = 0x0004, evMouseAuto = 0x0008,
  evMouseWheel = 0x0020,
  evKeyDown = 0x0010,
  evCommand = 0x0100, evBroadcast = 0x0200,
  evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
  evKeyboard = evKeyDown,
  evMessage = 0xFF00,
};

// Mouse buttons and wheel directions.
enum : uint8_t { mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04 };
enum : uint8_t { mwUp = 0x01, mwDown = 0x02 };

struct TKeyDownEvent {
  uint16_t keyCode = 0;         // scan << 8 | char
  uint16_t controlKeyState = 0; // kbShift, kbCtrlShift, kbAltShift
  // For keyCode 0x1C0D, CharCode is 0x0D and ScanCode 0x1C.
  char CharCode() const { return static_cast<char>(keyCode & 0xFF); }
  uint8_t ScanCode() const { return static_cast<uint8_t>(keyCode >> 8); }
};

struct TMouseEvent {
  TPoint where;            // global (screen) coordinates
  uint8_t buttons = 0;
  uint8_t wheel = 0;
  bool doubleClick = false;
};

struct TMessageEvent {
  uint16_t command = 0;
  void* infoPtr = nullptr;
};

// The parts are separate members, not a union, so changing what leaves the others as they were.
struct TEvent {
  uint16_t what = evNothing;
  TKeyDownEvent keyDown;
  TMouseEvent mouse;
  TMessageEvent message;
};

}  // namespace tv
