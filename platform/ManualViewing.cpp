#include "platform/ManualViewing.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <utility>

#include "platform/WxText.h"

namespace {

// How often a running opener is looked at, milliseconds.
constexpr int LOOK_INTERVAL = 250;

int watched_count = 0;

void tell_not_shown(wxWindow* parent, const std::string& path) {
  wxMessageBox(wxs(volmika::manual_not_shown_message(path)), wxs("ヘルプの表示"), wxOK | wxICON_ERROR, parent);
}

}  // namespace

void ManualViewing::show(wxWindow* parent, const std::string& path) {
  std::optional<volmika::StartedProgram> opener = volmika::open_document(path);
  if (!opener) {
    tell_not_shown(parent, path);
    return;
  }
  auto* viewing = new ManualViewing(parent, path, *opener);
  viewing->Start(LOOK_INTERVAL);
}

int ManualViewing::watched() { return watched_count; }

ManualViewing::ManualViewing(wxWindow* parent, std::string path, volmika::StartedProgram opener)
    : parent_(parent), path_(std::move(path)), opener_(opener) {
  ++watched_count;
}

void ManualViewing::Notify() {
  const volmika::StartedProgram::State state = opener_.state();
  if (state == volmika::StartedProgram::State::running) return;
  Stop();
  if (state == volmika::StartedProgram::State::failed && parent_) tell_not_shown(parent_, path_);
  --watched_count;
  // Not deleted here: the timer that calls this still uses it.
  wxTheApp->ScheduleForDestruction(this);
}
