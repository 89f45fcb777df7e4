#pragma once
// A fast 64-bit checksum of a byte range: XXH64 with seed 0, so that other
// tools (python's xxhash, the xxhsum program) can check a file too. It finds
// every accidental change of the bytes a session file is made of.
#include <cstddef>
#include <cstdint>

namespace tessel {

std::uint64_t checksum64(const void* data, std::size_t size);

}  // namespace tessel
