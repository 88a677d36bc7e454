#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cofferly {

// The records of a ZIP archive that the check reads, as PKWARE's application note lays them out:
// each one's signature, its size before the variable fields that follow it, and where its
// fields lie. All numbers are little-endian.
using TSignature = std::string_view;

namespace EndRecord {
inline constexpr TSignature Signature = "PK\x05\x06";
inline constexpr std::size_t Size = 22;
inline constexpr std::size_t Entries = 10;         // 2 bytes: entries on all disks
inline constexpr std::size_t DirectorySize = 12;   // 4 bytes
inline constexpr std::size_t DirectoryOffset = 16; // 4 bytes
inline constexpr std::size_t CommentLength = 20;   // 2 bytes
} // namespace EndRecord

namespace Zip64Locator {
inline constexpr TSignature Signature = "PK\x06\x07";
inline constexpr std::size_t Size = 20;
inline constexpr std::size_t RecordOffset = 8; // 8 bytes: where the ZIP64 end record starts
} // namespace Zip64Locator

namespace Zip64EndRecord {
inline constexpr TSignature Signature = "PK\x06\x06";
inline constexpr std::size_t Size = 56;
inline constexpr std::size_t Entries = 32;         // 8 bytes: entries on all disks
inline constexpr std::size_t DirectorySize = 40;   // 8 bytes
inline constexpr std::size_t DirectoryOffset = 48; // 8 bytes
} // namespace Zip64EndRecord

namespace CentralHeader {
inline constexpr TSignature Signature = "PK\x01\x02";
inline constexpr std::size_t Size = 46;
inline constexpr std::size_t Flags = 8;           // 2 bytes
inline constexpr std::size_t Method = 10;         // 2 bytes
inline constexpr std::size_t Crc = 16;            // 4 bytes
inline constexpr std::size_t CompressedSize = 20; // 4 bytes
inline constexpr std::size_t OriginalSize = 24;   // 4 bytes
inline constexpr std::size_t NameLength = 28;     // 2 bytes, then extra and comment lengths
inline constexpr std::size_t ExtraLength = 30;    // 2 bytes
inline constexpr std::size_t CommentLength = 32;  // 2 bytes
inline constexpr std::size_t LocalOffset = 42;    // 4 bytes
} // namespace CentralHeader

namespace LocalHeader {
inline constexpr TSignature Signature = "PK\x03\x04";
inline constexpr std::size_t Size = 30;
inline constexpr std::size_t Flags = 6;           // 2 bytes
inline constexpr std::size_t Method = 8;          // 2 bytes
inline constexpr std::size_t Crc = 14;            // 4 bytes
inline constexpr std::size_t CompressedSize = 18; // 4 bytes
inline constexpr std::size_t OriginalSize = 22;   // 4 bytes
inline constexpr std::size_t NameLength = 26;     // 2 bytes
inline constexpr std::size_t ExtraLength = 28;    // 2 bytes
} // namespace LocalHeader

// The flag of an entry whose CRC and sizes follow its data, in a data descriptor, because its
// writer could not go back to put them into the local header.
inline constexpr std::uint16_t DataDescriptorFlag = 0x0008;

// A 32-bit size or offset of all ones stands for a value in the entry's ZIP64 extra field.
inline constexpr std::uint32_t Zip64Marker = 0xFFFFFFFF;

} // namespace cofferly
