#include "platform/DialogPlacement.h"

#include <wx/window.h>

#include "platform/dialog_placement.h"

void centre_over(wxWindow& window, const wxWindow& owner) {
  const wxPoint position = owner.GetPosition();
  const wxSize owner_size = owner.GetSize();
  const wxSize size = window.GetSize();
  const volmika::IntPair at =
      volmika::centred_position({position.x, position.y}, {owner_size.x, owner_size.y}, {size.x, size.y});
  window.Move(at.first, at.second);
}
