#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// A compound file (the OLE storage of .doc, .xls, .ppt, .msg, .msi): its header's fixed fields
// (see OleHeader.h), its FAT read through the DIFAT (OleFat.h), and its directory with the
// chains of the streams it lists (OleDirectory.h). A field, an entry or a chain that the file's
// own readers could not follow is a broken structure. The file ends after the highest sector the
// FAT does not mark free; where the FAT marks sectors in use beyond the output's end, the end is
// unsettled.
class TOleReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
