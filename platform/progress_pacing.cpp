#include "platform/progress_pacing.h"

namespace volmika {

bool ProgressPacing::due(std::chrono::milliseconds elapsed) {
  if (elapsed < delay_) return false;
  if (last_ && elapsed - *last_ < interval_) return false;
  last_ = elapsed;
  return true;
}

}  // namespace volmika
