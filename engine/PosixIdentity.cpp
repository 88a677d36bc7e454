/*
 * Packs a stat's device, inode, modification time and permission bits into a TFileIdentity; the
 * mask 0777 drops the file type.
 */
#include "PosixIdentity.h"

namespace cofferly {

TFileIdentity IdentityOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint32_t>(st.st_mode & 0777),
            TFileTime{static_cast<std::int64_t>(st.st_mtim.tv_sec),
                      static_cast<std::int32_t>(st.st_mtim.tv_nsec)}};
}

} // namespace cofferly
