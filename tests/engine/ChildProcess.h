#pragma once

#include <functional>

namespace cofferly {

// Exit statuses of a child that did not get as far as its body's answer.
inline constexpr int ChildCouldNotDropPrivileges = 253;
inline constexpr int ChildUncaughtException = 254;
// Returned by RunInChild when the watchdog ended a child that hung.
inline constexpr int ChildHung = -1;

// Runs body in a forked child and returns the value (0 to 255) it returned. With asNobody the
// child first becomes user and group nobody (65534), so that permissions apply to it although
// the tests run as root. The watchdog ends a child that is still running after watchdogSeconds;
// it guards against hangs and plays no part in what is measured.
int RunInChild(const std::function<int()>& body, bool asNobody = false,
               unsigned watchdogSeconds = 30);

} // namespace cofferly
