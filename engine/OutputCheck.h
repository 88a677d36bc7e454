#pragma once

#include "FileLayer.h"
#include "JobFlags.h"
#include "Keys.h"

#include <string>

namespace cofferly {

// A look at a job's finished output before it is put in place, which a program may hand to the
// job. It may cut the output shorter.
class TOutputCheck {
public:
    virtual ~TOutputCheck() = default;

    // output is the finished data that is to stand under outputPath. Throws EInOutError to refuse
    // it: the job then fails, the output is thrown away and outputPath keeps what it held.
    virtual void Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
                       const TKeyBlock& keyBlock) = 0;
};

} // namespace cofferly
