#pragma once

#include <cstddef>

/** Counts the heap allocations (operator new and the malloc family) that this thread makes while it
    lives; other threads are not counted. Instances do not nest. */
class ScopedAllocationCount
{
public:
    ScopedAllocationCount() noexcept;
    ~ScopedAllocationCount() noexcept;

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;

    std::size_t count() const noexcept;
};
