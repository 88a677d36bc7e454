/*
 * Lets libzip read a limited stretch of an output through a callback that answers its source
 * commands. Create hands libzip a pointer to this object, and Callback turns each command back
 * into a call to Handle, which shares one read position among open, read, seek and tell. Read
 * failures take two paths: libzip gets an error code, while the exception waits for
 * RethrowReadFailure.
 */
#include "OutputSource.h"

#include <algorithm>
#include <new>
#include <span>

namespace cofferly {

TOutputSource::TOutputSource(TFinishedOutput& output, std::int64_t size)
    : output_(output), size_(static_cast<std::uint64_t>(size)) {
    zip_error_init(&error_);
}

TOutputSource::~TOutputSource() {
    zip_error_fini(&error_);
}

zip_source_t* TOutputSource::Create() {
    zip_source_t* source = zip_source_function_create(&Callback, this, &error_);
    if (source == nullptr)
        throw std::bad_alloc();
    return source;
}

void TOutputSource::RethrowReadFailure() const {
    if (readFailure_)
        std::rethrow_exception(readFailure_);
}

zip_int64_t TOutputSource::Callback(void* self, void* data, zip_uint64_t length,
                                    zip_source_cmd_t cmd) {
    return static_cast<TOutputSource*>(self)->Handle(data, length, cmd);
}

zip_int64_t TOutputSource::Handle(void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    switch (cmd) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    case ZIP_SOURCE_OPEN:
        position_ = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return Read(data, length);
    case ZIP_SOURCE_SEEK: {
        // Computes the new position from the seek arguments in data and refuses one outside 0 to
        // size_, leaving position_ unchanged.
        const zip_int64_t position =
            zip_source_seek_compute_offset(position_, size_, data, length, &error_);
        if (position < 0)
            return -1;
        position_ = static_cast<std::uint64_t>(position);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(position_);
    case ZIP_SOURCE_STAT: {
        zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
        if (stat == nullptr)
            return -1;
        zip_stat_init(stat);
        // Reports the limited size, not the output's, so libzip looks for the end record before
        // that limit.
        stat->size = size_;
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&error_, data, length);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        // Nothing to release: the caller owns this object and the output.
        return 0;
    default:
        zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Exceptions must not cross libzip's C frames: a failed read is kept and told to libzip as one.
zip_int64_t TOutputSource::Read(void* data, zip_uint64_t length) {
    // The inner min keeps the subtraction from wrapping below zero. With size_ 100 and position_
    // 90, a request for 64 gives 10; at 100 it gives 0, which libzip takes as the end.
    const std::uint64_t count = std::min(length, size_ - std::min(position_, size_));
    try {
        const std::size_t read = output_.ReadAt(static_cast<std::int64_t>(position_),
                                                std::span(static_cast<std::uint8_t*>(data), count));
        position_ += read;
        return static_cast<zip_int64_t>(read);
    } catch (...) {
        readFailure_ = std::current_exception();
        zip_error_set(&error_, ZIP_ER_READ, 0);
        return -1;
    }
}

} // namespace cofferly
