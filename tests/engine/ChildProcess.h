#pragma once

#include <filesystem>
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

// Runs body in a child as an ordinary user, whoever runs the tests: as root the child becomes
// nobody, and everything in folder is given to nobody first, so that only the permissions set
// on the files stand in the way, as they do for an ordinary user.
int RunAsOrdinaryUser(const std::filesystem::path& folder, const std::function<int()>& body);

// Returned when the child could not get a mount namespace of its own.
inline constexpr int ChildCannotMount = 252;

// Runs body in a child with a private mount namespace, in which it may mount file systems: as
// root directly, as an ordinary user inside a user namespace of its own where the kernel allows
// one. Gives ChildCannotMount where neither works.
int RunWithPrivateMounts(const std::function<int()>& body);

} // namespace cofferly
