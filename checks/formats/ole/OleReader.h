#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// A compound file (the OLE storage of .doc, .xls, .ppt, .msg, .msi): its header's fixed fields
// (see OleHeader.h), its FAT read through the DIFAT (OleFat.h), and its directory with the
// chains of the streams it lists (OleDirectory.h). A header field, the FAT or a stream's chain
// that the file's own readers could not follow is a broken structure. A directory entry whose
// own fields are off (a name, a colour, a type or a sibling id), which those readers pass over,
// is a flaw: flaws spread through the directory (FlawSpread.h) are a broken structure, one is not.
// The file ends after the highest sector the FAT does not mark free; where the FAT marks sectors in
// use beyond the output's end, the end is unsettled.
class TOleReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
