// The progress of long work (opening a large menu, rebuilding the cards): a
// progress dialog with Cancel, shown only once the work has taken longer than
// the delay, so short work shows nothing.
#pragma once

#include <wx/progdlg.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/progress_pacing.h"

class WorkProgress {
 public:
  WorkProgress(wxWindow* parent, std::string title, std::string message, std::size_t total,
               std::chrono::milliseconds delay = volmika::progress_delay);
  ~WorkProgress();
  WorkProgress(const WorkProgress&) = delete;
  WorkProgress& operator=(const WorkProgress&) = delete;

  // `done` of the total steps are done: false once the user cancelled.
  // Cheap enough to be called for every step.
  bool step(std::size_t done);
  // The same, for work that learns its total as it goes.
  bool step(std::size_t done, std::size_t total) {
    total_ = total;
    return step(done);
  }

 private:
  wxWindow* parent_;
  std::string title_, message_;
  std::size_t total_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  volmika::ProgressPacing pacing_;
  std::unique_ptr<wxProgressDialog> dialog_;
  bool cancelled_ = false;
};
