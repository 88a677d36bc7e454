#pragma once

#include <vector>

namespace cofferly {

// Makes the system refuse this process every later system call of the given numbers with err,
// through a seccomp filter that the process cannot lift again: for a child that is to meet a
// refusal no permission bits could give it, since root passes them all. False where the system
// lets no process set such a filter (emulators may not).
bool RefuseSystemCalls(const std::vector<long>& numbers, int err);

} // namespace cofferly
