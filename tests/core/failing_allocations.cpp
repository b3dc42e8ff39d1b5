// The core tests' replacement of the global operator new and delete (on
// malloc and free, so the sanitizers still see every block), with the switch
// FailingAllocations turns.
#include "tests/core/failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> threshold{0};  // 0: nothing refused
std::atomic<std::size_t> refused_count{0};
}  // namespace

namespace volmika::testing_memory {

FailingAllocations::FailingAllocations(std::size_t threshold_bytes) {
  refused_count = 0;
  threshold = threshold_bytes;
}
FailingAllocations::~FailingAllocations() { threshold = 0; }
std::size_t FailingAllocations::refused() const { return refused_count; }

}  // namespace volmika::testing_memory

void* operator new(std::size_t size) {
  const std::size_t limit = threshold.load(std::memory_order_relaxed);
  if (limit != 0 && size >= limit) {
    ++refused_count;
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
