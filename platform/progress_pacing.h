// When long work shows its progress: only once it has run for a while (short
// work never flashes a dialog), then at most every `interval` (long work does
// not spend its time redrawing one).
#pragma once

#include <chrono>
#include <optional>

namespace volmika {

// Work that runs longer than this shows a progress dialog.
inline constexpr std::chrono::milliseconds progress_delay{1000};

class ProgressPacing {
 public:
  explicit ProgressPacing(std::chrono::milliseconds delay,
                          std::chrono::milliseconds interval = std::chrono::milliseconds(100))
      : delay_(delay), interval_(interval) {}
  // Whether the progress is to be shown or updated `elapsed` after the work
  // began (times given in increasing order).
  bool due(std::chrono::milliseconds elapsed);

 private:
  std::chrono::milliseconds delay_, interval_;
  std::optional<std::chrono::milliseconds> last_;
};

}  // namespace volmika
