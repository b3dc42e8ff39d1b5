// Showing the manual in the desktop's viewer from a window: the opener runs
// on, and only its end in failure is told, over the window that asked.
#pragma once

#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <string>

#include "platform/document_opener.h"

class ManualViewing : public wxTimer {
 public:
  // Opens the manual at `path` with the document opener and comes back at once. When the
  // file is missing, no opener can be started or the opener ends with a
  // failure (no viewer for the file), a message over `parent` names `path`.
  static void show(wxWindow* parent, const std::string& path);

  // Openers still running and looked after.
  static int watched();

 private:
  ManualViewing(wxWindow* parent, std::string path, volmika::StartedProgram opener);
  // Looks at the opener now and then; the window never waits for it.
  void Notify() override;

  wxWeakRef<wxWindow> parent_;
  std::string path_;
  volmika::StartedProgram opener_;
};
