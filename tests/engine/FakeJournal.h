#pragma once

#include "engine/JobFlags.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cofferly {

// What a job over the fake file layer journals, step by step, in the order the job must keep.

// Mode decision to LoopStarting: the setup of a job whose input has inputBlocks whole blocks.
std::vector<std::string> FakeSetupJournal(TLockMode mode, const std::string& input,
                                          const std::string& output, std::int64_t inputBlocks);
// One pass of the block loop: read, output size, report, events, write, end test.
std::vector<std::string> FakeBlockJournal(const std::string& input, const std::string& output,
                                          std::int64_t block);

// The end of a job that was not stopped (the output is made durable and put in place) or was
// (the output is thrown away), JobEnded included.
std::vector<std::string> FakeEndJournal(TLockMode mode, const std::string& input,
                                        const std::string& output, bool halted);

void Append(std::vector<std::string>& journal, const std::vector<std::string>& entries);

} // namespace cofferly
