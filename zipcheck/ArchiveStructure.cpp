#include "ArchiveStructure.h"

#include "OutputSource.h"

#include <memory>
#include <vector>

namespace cofferly {
namespace {

struct TArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using TArchive = std::unique_ptr<zip_t, TArchiveDiscard>;

TArchive OpenArchive(TOutputSource& source) {
    zip_source_t* zipSource = source.Create();
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(zipSource, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (archive == nullptr)
        zip_source_free(zipSource);
    return TArchive(archive);
}

// libzip compares the data with the entry's CRC and size once it has been read to its end.
bool ReadsBack(zip_t* archive, zip_uint64_t index, std::vector<char>& buffer) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr)
        return false;
    zip_int64_t read = 0;
    do
        read = zip_fread(file, buffer.data(), buffer.size());
    while (read > 0);
    const bool closed = zip_fclose(file) == 0;
    return read == 0 && closed;
}

// An entry that is encrypted or uses a compression libzip lacks cannot be read without more than
// the archive, and is taken as it is.
bool EntryIntact(zip_t* archive, zip_uint64_t index, std::vector<char>& buffer) {
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0)
        return false;
    const bool encrypted =
        (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE;
    const bool unknownCompression = (stat.valid & ZIP_STAT_COMP_METHOD) != 0 &&
                                    zip_compression_method_supported(stat.comp_method, 0) == 0;
    return encrypted || unknownCompression || ReadsBack(archive, index, buffer);
}

bool EntriesIntact(zip_t* archive) {
    std::vector<char> buffer(std::size_t{64} << 10);
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t entry = 0; entry < entries; ++entry)
        if (!EntryIntact(archive, static_cast<zip_uint64_t>(entry), buffer))
            return false;
    return true;
}

} // namespace

bool IsConsistentArchive(TFinishedOutput& output, std::int64_t size, bool verifyEntries) {
    TOutputSource source(output, size);
    const TArchive archive = OpenArchive(source);
    source.RethrowReadFailure();
    if (!archive)
        return false;
    const bool consistent = !verifyEntries || EntriesIntact(archive.get());
    source.RethrowReadFailure();
    return consistent;
}

} // namespace cofferly
