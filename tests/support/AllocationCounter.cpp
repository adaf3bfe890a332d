/*
 * Counts heap allocations made on one thread while a ScopedAllocationCount is alive there. The
 * replaced operator new forms and the wrapped C functions first call noteAllocation and then pass
 * the request to the C allocator. The scope object holds no count itself: it resets, switches and
 * reads the thread-local state below. Releases are not counted.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// The framework allocates through malloc and realloc directly; the test executable is linked with
// --wrap for these, so that their calls from code compiled into it arrive at the __wrap_ functions.
extern "C" {
void* __real_malloc (std::size_t size);
void* __real_calloc (std::size_t count, std::size_t size);
void* __real_realloc (void* pointer, std::size_t size);
void* __wrap_malloc (std::size_t size);
void* __wrap_calloc (std::size_t count, std::size_t size);
void* __wrap_realloc (void* pointer, std::size_t size);
}

// The replacements below forward to the C allocator and only count while a ScopedAllocationCount
// is alive on the calling thread, so every other test sees the usual allocator.
namespace
{
// Thread-local, so allocations on other threads don't disturb a measurement. Use one scope at a
// time per thread: a second one restarts the shared count at 0, and its end stops the counting.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void noteAllocation() noexcept
{
    if (counting)
        ++allocations;
}

// Calls __real_malloc because plain malloc would arrive at __wrap_malloc and count twice. A size
// of 0 becomes 1, since malloc (0) may return null, which would look like a failure.
void* allocate (std::size_t size)
{
    noteAllocation();
    if (auto* pointer = __real_malloc (size != 0 ? size : 1))
        return pointer;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    const auto align = static_cast<std::size_t> (alignment);
    // Rounds up to a multiple of the alignment for aligned_alloc: 100 bytes at 64 give 163 / 64 *
    // 64 = 128. A size of 0 stays 0 and is replaced by one full unit below.
    const auto rounded = (size + align - 1) / align * align;
    if (auto* pointer = std::aligned_alloc (align, rounded != 0 ? rounded : align))
        return pointer;
    throw std::bad_alloc();
}
} // namespace

ScopedAllocationCount::ScopedAllocationCount() noexcept
{
    allocations = 0;
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount() noexcept
{
    counting = false;
}

std::size_t ScopedAllocationCount::count() const noexcept
{
    return allocations;
}

void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
// Reports failure as null instead of throwing; the attempt is counted either way.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return __real_malloc (size != 0 ? size : 1);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return __real_malloc (size != 0 ? size : 1);
}
void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}
void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}

// Memory from malloc and from aligned_alloc both goes back through free, so the forms below can
// ignore size and alignment.
void operator delete (void* pointer) noexcept
{
    std::free (pointer);
}
void operator delete[] (void* pointer) noexcept
{
    std::free (pointer);
}
void operator delete (void* pointer, std::size_t) noexcept
{
    std::free (pointer);
}
void operator delete[] (void* pointer, std::size_t) noexcept
{
    std::free (pointer);
}
void operator delete (void* pointer, const std::nothrow_t&) noexcept
{
    std::free (pointer);
}
void operator delete[] (void* pointer, const std::nothrow_t&) noexcept
{
    std::free (pointer);
}
void operator delete (void* pointer, std::align_val_t) noexcept
{
    std::free (pointer);
}
void operator delete[] (void* pointer, std::align_val_t) noexcept
{
    std::free (pointer);
}
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept
{
    std::free (pointer);
}
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept
{
    std::free (pointer);
}

extern "C" {

void* __wrap_malloc (std::size_t size)
{
    noteAllocation();
    return __real_malloc (size);
}

void* __wrap_calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __real_calloc (count, size);
}

void* __wrap_realloc (void* pointer, std::size_t size)
{
    // Each call counts as one allocation, even if the block shrinks or stays in place.
    noteAllocation();
    return __real_realloc (pointer, size);
}
}
