// TButton: a push button with a shadow. Pressing it (mouse, Space or Enter
// while focused, its hot letter, or Enter anywhere in the dialog for the
// default button) sends its command. While another button has the focus,
// that button stands in for the default one.
#pragma once
#include <string>

#include "tv/view.h"

namespace tv {

enum : uint16_t {
  bfNormal = 0x00,
  bfDefault = 0x01,    // pressed by Enter (the broadcast cmDefault)
  bfLeftJust = 0x02,   // title at the left instead of centred
  bfBroadcast = 0x04,  // command sent as a broadcast to the owner
  bfGrabFocus = 0x08,  // a click also focuses the button
};

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string title, uint16_t command, uint16_t flags);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flag, bool enable) override;

  // Asks histories to record their lines (unless the command is cmCancel),
  // then sends the command.
  virtual void Press();
  // A normal button takes the default role while it has the focus.
  void MakeDefault(bool enable);

  std::string title;
  uint16_t command;
  uint16_t flags;
  bool amDefault;

 private:
  void DrawState(bool down);
  bool PressedByKey(const TEvent& event) const;
  bool down_ = false;  // drawn pushed in while the mouse holds it
};

}  // namespace tv
