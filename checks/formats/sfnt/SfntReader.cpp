/*
 * Tells a font by one of three magics, reads the table directory at its start and has the tables
 * judged; the directory's own end is the lowest offset a table may have.
 */
#include "SfntReader.h"

#include "SfntTables.h"
#include "checks/OutputBytes.h"

namespace cofferly {

TFormatEnd TSfntReader::Read(TFinishedOutput& output, const TFormatRead&) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, OpenTypeMagic[0].Bytes.size());
    if (!HoldsMagic(TrueTypeMagic, head) && !HoldsMagic(AppleTrueTypeMagic, head) &&
        !HoldsMagic(OpenTypeMagic, head))
        return TFormatEnd::Other();
    std::vector<TSfntTable> tables;
    if (const auto broken = ReadTableDirectory(output, 0, TableDirectoryEnd(output, 0), tables))
        return *broken;
    return JudgeTables(output, std::move(tables));
}

} // namespace cofferly
