// Where a dialog shown over another window goes.
#pragma once

class wxWindow;

// Centres `window` over `owner` by their outer sizes (see centred_position).
void centre_over(wxWindow& window, const wxWindow& owner);
