#pragma once

#include <filesystem>
#include <sys/stat.h>

namespace cofferly {

// Sets the process's file mode creation mask for one scope.
class TScopedUmask {
public:
    explicit TScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    TScopedUmask(const TScopedUmask&) = delete;
    TScopedUmask& operator=(const TScopedUmask&) = delete;
    ~TScopedUmask() { ::umask(previous_); }

private:
    mode_t previous_;
};

// Makes folder the working folder for one scope, so that a job can be given a bare file name.
class TScopedWorkingFolder {
public:
    explicit TScopedWorkingFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    TScopedWorkingFolder(const TScopedWorkingFolder&) = delete;
    TScopedWorkingFolder& operator=(const TScopedWorkingFolder&) = delete;
    ~TScopedWorkingFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

} // namespace cofferly
