#pragma once

#include <cstdint>

// Counts the heap of the program it is linked into, C++'s and SDL's, to find what lives for a moment inside a frame:
// the highest mark since the last `beginFrame`, and which large blocks were alive at that moment. Only a benchmark
// links it; it replaces the global allocation functions.
namespace bench::heap_watch {

/// Before SDL allocates anything: starts the count, SDL's own allocations with it. Until then nothing is counted.
void install();

/// Bytes alive now and the highest mark since the last `beginFrame`.
std::int64_t current();
std::int64_t highest();

void beginFrame();
/// Writes to stderr the large blocks that were alive at the frame's highest mark, marked where they are gone by now,
/// each with where it was made, when that mark stood a megabyte or more above what is alive at the frame's end.
void reportFrame(unsigned long long frame);

} // namespace bench::heap_watch
