// SPDX-License-Identifier: MIT
// Little-endian integers and IEEE floats as NTv2 binary files store them,
// read and written byte by byte so that the host's byte order never matters.
#pragma once

#include <cstdint>
#include <cstring>

namespace tesserant::grid {

// Byte 0 is the least significant; the value is built in unsigned arithmetic before the final cast
// so no shift reaches a signed sign bit, e.g. bytes 01 00 00 80 give 0x80000001, read as
// -2147483647.
inline std::int32_t littleEndianInt32(const unsigned char* bytes) {
    std::uint32_t value =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

// Reuses the integer assembly and copies the 32 bits unchanged, which relies on a 4-byte IEEE
// float.
inline float littleEndianFloat(const unsigned char* bytes) {
    std::uint32_t bits = static_cast<std::uint32_t>(littleEndianInt32(bytes));
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Walks from byte 7 down, so byte 7 ends as the most significant; memcpy moves the bits without a
// pointer cast.
inline double littleEndianDouble(const unsigned char* bytes) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

// Writes the low byte first, the inverse of littleEndianInt32.
inline void putInt32(unsigned char* bytes, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// Copies the float's bits and writes them as an integer, so a value round-trips exactly through
// littleEndianFloat.
inline void putFloat(unsigned char* bytes, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putInt32(bytes, static_cast<std::int32_t>(bits));
}

inline void putDouble(unsigned char* bytes, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

}  // namespace tesserant::grid
