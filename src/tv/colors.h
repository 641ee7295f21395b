// The classic default colours, by role. A view takes its attributes from the
// scheme of the window it stands in (grey dialog, blue or cyan window) or from
// the application scheme (desktop, menus, status line).
#pragma once
#include <cstdint>

namespace tv {

// Attribute = background << 4 | foreground, BIOS colour numbers:
// 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 light grey,
// 8 dark grey 9 light blue A light green B light cyan C light red
// D light magenta E yellow F white.
struct TAppColors {
  uint8_t background = 0x71;     // desktop pattern: blue on light grey
  uint8_t menuNormal = 0x70;
  uint8_t menuDisabled = 0x78;
  uint8_t menuHot = 0x74;
  uint8_t menuSelected = 0x20;
  uint8_t menuSelectedDisabled = 0x28;
  uint8_t menuSelectedHot = 0x24;
  uint8_t statusNormal = 0x70;
  uint8_t statusHot = 0x74;
  uint8_t statusSelected = 0x20;
  uint8_t statusSelectedHot = 0x24;
};

struct TWindowColors {
  uint8_t framePassive;
  uint8_t frameActive;
  uint8_t frameIcon;
  uint8_t scrollBarPage;
  uint8_t scrollBarControls;
  uint8_t staticText;
  uint8_t labelNormal;
  uint8_t labelSelected;
  uint8_t labelHot;
  uint8_t buttonNormal;
  uint8_t buttonDefault;
  uint8_t buttonSelected;
  uint8_t buttonDisabled;
  uint8_t buttonHot;
  uint8_t buttonShadow;
  uint8_t clusterNormal;
  uint8_t clusterSelected;
  uint8_t clusterHot;
  uint8_t inputNormal;
  uint8_t inputSelected;
  uint8_t inputArrows;
  uint8_t historyArrow;
  uint8_t historySides;
  uint8_t listNormal;
  uint8_t listFocused;
  uint8_t listSelected;
  uint8_t listDivider;
  uint8_t infoPane;
  uint8_t scrollerNormal;
  uint8_t scrollerSelected;
};

enum class TWindowPalette { Blue, Cyan, Gray };

const TAppColors& AppColors();
const TWindowColors& WindowColors(TWindowPalette palette);

}  // namespace tv
