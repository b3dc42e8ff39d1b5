#include "app/AboutDialog.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/WxText.h"

AboutDialog::AboutDialog(wxWindow* parent, const std::string& application_dir)
    : wxFrame(parent, wxID_ANY, wxs("VOLMIKAについて"), wxDefaultPosition, wxSize(428, 286),
              wxCAPTION | wxCLOSE_BOX | wxSTAY_ON_TOP),
      parent(parent) {
  image_path = application_dir + "/Resources/splashvolmika.png";

  panel = new wxPanel(this);
  // The paint handler draws every pixel, so the background is never erased first.
  panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
  ok_button = new wxButton(panel, wxID_OK, "OK");
  auto* box = new wxBoxSizer(wxVERTICAL);
  box->AddStretchSpacer();
  box->Add(ok_button, 0, wxALIGN_RIGHT | wxALL, 10);
  panel->SetSizer(box);

  panel->Bind(wxEVT_PAINT, &AboutDialog::on_paint, this);
  panel->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  ok_button->Bind(wxEVT_BUTTON, &AboutDialog::on_ok, this);
  Bind(wxEVT_CLOSE_WINDOW, &AboutDialog::on_close, this);

  if (parent) parent->Disable();
}

void AboutDialog::draw(wxDC& dc, const wxSize& size) const {
  dc.SetBackground(wxBrush(panel->GetBackgroundColour()));
  dc.Clear();
  wxString path = wxs(image_path);
  if (!wxFileExists(path) || size.x <= 0 || size.y <= 0) return;
  wxLogNull quiet;  // an unreadable image leaves the window blank, without a log window
  wxImage image;
  if (!image.LoadFile(path, wxBITMAP_TYPE_PNG)) return;
  image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
  dc.DrawBitmap(wxBitmap(image), 0, 0, true);
}

void AboutDialog::on_paint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(panel);
  draw(dc, panel->GetClientSize());
}

void AboutDialog::on_ok(wxCommandEvent&) { Close(); }

void AboutDialog::on_close(wxCloseEvent&) {
  if (parent) parent->Enable();
  Destroy();
}
