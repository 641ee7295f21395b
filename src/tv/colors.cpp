// The classic default colour schemes: the application's (desktop, menus,
// status line) and the three window schemes (blue, cyan, grey dialog).
#include "tv/colors.h"

namespace tv {
namespace {

// Attributes for a blue ground, such as 0x1E for yellow text on blue. The initializers must keep
// the order of the struct's fields. A field left out would become 0, which MoveChar, MoveStr and
// MoveCStr take as keeping the old attribute, so each one is given.
constexpr TWindowColors kBlue = {
    .framePassive = 0x17, .frameActive = 0x1F, .frameIcon = 0x1A,
    .scrollBarPage = 0x31, .scrollBarControls = 0x31,
    .staticText = 0x1E, .labelNormal = 0x17, .labelSelected = 0x1F, .labelHot = 0x1E,
    .buttonNormal = 0x20, .buttonDefault = 0x2B, .buttonSelected = 0x2F,
    .buttonDisabled = 0x78, .buttonHot = 0x2E, .buttonShadow = 0x10,
    .clusterNormal = 0x30, .clusterSelected = 0x3F, .clusterHot = 0x3E,
    .inputNormal = 0x70, .inputSelected = 0x2F, .inputArrows = 0x7A,
    .historyArrow = 0x20, .historySides = 0x12,
    .listNormal = 0x30, .listFocused = 0x2F, .listSelected = 0x3E, .listDivider = 0x31,
    .infoPane = 0x13,
    .scrollerNormal = 0x1E, .scrollerSelected = 0x71,
};

// Clusters and lists are black on light grey and input lines white on blue, while the button
// shadow has the window's cyan as its ground.
constexpr TWindowColors kCyan = {
    .framePassive = 0x37, .frameActive = 0x3F, .frameIcon = 0x3A,
    .scrollBarPage = 0x13, .scrollBarControls = 0x13,
    .staticText = 0x3E, .labelNormal = 0x30, .labelSelected = 0x3F, .labelHot = 0x3E,
    .buttonNormal = 0x20, .buttonDefault = 0x2B, .buttonSelected = 0x2F,
    .buttonDisabled = 0x78, .buttonHot = 0x2E, .buttonShadow = 0x30,
    .clusterNormal = 0x70, .clusterSelected = 0x7F, .clusterHot = 0x7E,
    .inputNormal = 0x1F, .inputSelected = 0x2F, .inputArrows = 0x1A,
    .historyArrow = 0x20, .historySides = 0x32,
    .listNormal = 0x70, .listFocused = 0x2F, .listSelected = 0x7E, .listDivider = 0x71,
    .infoPane = 0x13,
    .scrollerNormal = 0x3E, .scrollerSelected = 0x21,
};

// Clusters and lists have the same values as in kBlue, input lines as in kCyan; each scheme is
// spelled out in full, so a change to one does not reach the others.
constexpr TWindowColors kGray = {
    .framePassive = 0x70, .frameActive = 0x7F, .frameIcon = 0x7A,
    .scrollBarPage = 0x13, .scrollBarControls = 0x13,
    .staticText = 0x70, .labelNormal = 0x70, .labelSelected = 0x7F, .labelHot = 0x7E,
    .buttonNormal = 0x20, .buttonDefault = 0x2B, .buttonSelected = 0x2F,
    .buttonDisabled = 0x78, .buttonHot = 0x2E, .buttonShadow = 0x70,
    .clusterNormal = 0x30, .clusterSelected = 0x3F, .clusterHot = 0x3E,
    .inputNormal = 0x1F, .inputSelected = 0x2F, .inputArrows = 0x1A,
    .historyArrow = 0x20, .historySides = 0x72,
    .listNormal = 0x30, .listFocused = 0x2F, .listSelected = 0x3E, .listDivider = 0x31,
    .infoPane = 0x13,
    .scrollerNormal = 0x70, .scrollerSelected = 0x7F,
};

// The empty braces take the defaults written in TAppColors, so a colour is changed there.
constexpr TAppColors kApp{};

}  // namespace

// The reference is to a constant of static lifetime, so callers may hold on to it.
const TAppColors& AppColors() { return kApp; }

// Gray leaves the switch by break and shares the last return with a value outside the enumerators.
const TWindowColors& WindowColors(TWindowPalette palette) {
  switch (palette) {
    case TWindowPalette::Blue: return kBlue;
    case TWindowPalette::Cyan: return kCyan;
    case TWindowPalette::Gray: break;
  }
  return kGray;
}

}  // namespace tv
