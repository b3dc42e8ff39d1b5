#include "platform/dialog_placement.h"

namespace volmika {

IntPair centred_position(const IntPair& owner_position, const IntPair& owner_size, const IntPair& dialog_size) {
  // Integer division truncates toward zero, also for a dialog larger than its owner.
  return {owner_position.first + (owner_size.first - dialog_size.first) / 2,
          owner_position.second + (owner_size.second - dialog_size.second) / 2};
}

}  // namespace volmika
