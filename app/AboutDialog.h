// The About window: the splash image filling the window and an OK button at
// the bottom right. The main window stays disabled while it is open.
#pragma once

#include <wx/frame.h>

#include <string>

class wxButton;
class wxDC;
class wxPanel;

class AboutDialog : public wxFrame {
 public:
  // `application_dir` holds Resources/ with the splash picture.
  AboutDialog(wxWindow* parent, const std::string& application_dir);

  // Clears a `size` area of `dc` and draws the splash image scaled to it,
  // with its transparency; only the cleared area when there is no image.
  void draw(wxDC& dc, const wxSize& size) const;

  wxWindow* parent;
  std::string image_path;
  wxButton* ok_button;

 private:
  void on_paint(wxPaintEvent& event);
  void on_ok(wxCommandEvent& event);
  void on_close(wxCloseEvent& event);

  // The panel that carries the button; the image is painted on it, since on
  // GTK a child panel would otherwise cover whatever the frame paints.
  wxPanel* panel;
};
