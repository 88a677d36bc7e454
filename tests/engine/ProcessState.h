#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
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

// Sets an environment variable, or unsets it for none, for one scope.
class TScopedEnvironment {
public:
    TScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* previous = std::getenv(name))
            previous_ = previous;
        Set(value);
    }
    TScopedEnvironment(const TScopedEnvironment&) = delete;
    TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;
    ~TScopedEnvironment() { Set(previous_); }

private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }

    const char* name_;
    std::optional<std::string> previous_;
};

} // namespace cofferly
