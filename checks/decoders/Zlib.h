#pragma once

#include "Decoder.h"

#include <memory>

namespace cofferly {

// What wraps the deflate data that zlib's inflate reads.
enum class TDeflateWrapping {
    dwGzip, // a gzip member: its header, and a trailer whose CRC-32 and length zlib compares
    dwZlib, // a zlib stream: its two-byte header, and a trailer whose Adler-32 zlib compares
    dwRaw,  // the deflate data alone
};
using enum TDeflateWrapping;

// zlib's inflate, for one gzip member, zlib stream or run of deflate data from each Start. zlib is
// always built in.
std::unique_ptr<TDecoder> MakeInflater(TDeflateWrapping wrapping);

} // namespace cofferly
