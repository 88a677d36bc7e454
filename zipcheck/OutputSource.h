#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <exception>
#include <zip.h>

namespace cofferly {

// A libzip source over the first size bytes of a finished output, read through ReadAt, so that
// libzip can look at data that has no name yet. A failed read is kept, so that the caller can
// report it as what it is rather than as a broken archive.
class TOutputSource {
public:
    TOutputSource(TFinishedOutput& output, std::int64_t size);
    TOutputSource(const TOutputSource&) = delete;
    TOutputSource& operator=(const TOutputSource&) = delete;
    ~TOutputSource();

    // A new libzip source over this object, which must outlive it. Whoever opens an archive on
    // it owns it from then on.
    zip_source_t* Create();
    // Throws the failure of a read, if one came.
    void RethrowReadFailure() const;

private:
    static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t cmd);
    zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t cmd);
    zip_int64_t Read(void* data, zip_uint64_t length);

    TFinishedOutput& output_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
    zip_error_t error_{};
    std::exception_ptr readFailure_;
};

} // namespace cofferly
