// A machine out of memory, for one scope: the core tests' operator new
// refuses every allocation at or above a size while a FailingAllocations
// lives, as a full machine refuses the large ones first.
#pragma once

#include <cstddef>

namespace volmika::testing_memory {

class FailingAllocations {
 public:
  explicit FailingAllocations(std::size_t threshold_bytes);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // How many allocations were refused so far.
  std::size_t refused() const;
};

}  // namespace volmika::testing_memory
