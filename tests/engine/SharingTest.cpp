#include "JobHarness.h"
#include "engine/InOutError.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace cofferly {
namespace {

using namespace test;

// Files shared for reading only, as Linux offers it: open file description locks, which keep out
// every other program that asks for a lock.

// Another program's handle on a file: an open file description of its own.
class TOtherHandle {
public:
    explicit TOtherHandle(const std::string& path) : fd_(::open(path.c_str(), O_RDWR)) {}
    TOtherHandle(const TOtherHandle&) = delete;
    TOtherHandle& operator=(const TOtherHandle&) = delete;
    ~TOtherHandle() { ::close(fd_); }

    // True when a lock of this type on the whole file could be taken, and keeps it if so.
    bool Lock(short type) {
        struct flock lock {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        return fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
    }

    bool CanWriteLock() {
        const bool locked = Lock(F_WRLCK);
        if (locked)
            Lock(F_UNLCK);
        return locked;
    }

private:
    int fd_;
};

TEST(Sharing, DuringAJob_OthersMayReadButNotWriteEitherFile) {
    TTempFolder folder;
    const std::string input = folder.Write("data.bin", SampleBytes(5000));
    TJobHarness harness;
    bool inputWritable = true;
    bool outputWritable = true;
    bool inputReadable = false;
    harness.Observer.AtBlock(1, [&] {
        inputWritable = TOtherHandle(input).CanWriteLock();
        outputWritable = TOtherHandle(input + ".CFY").CanWriteLock();
        inputReadable = TOtherHandle(input).Lock(F_RDLCK);
    });

    harness.Run(input);

    EXPECT_FALSE(inputWritable);
    EXPECT_FALSE(outputWritable);
    EXPECT_TRUE(inputReadable);
    EXPECT_TRUE(TOtherHandle(input).CanWriteLock()) << "the input is still held after the job";
    EXPECT_TRUE(TOtherHandle(input + ".CFY").CanWriteLock())
        << "the output is still held after the job";
}

TEST(Sharing, InputAnotherProgramHoldsForWriting_FailsWithTheSystemsSharingCode) {
    TTempFolder folder;
    const std::string input = folder.Write("data.bin", SampleBytes(5000));
    TOtherHandle other(input);
    ASSERT_TRUE(other.Lock(F_WRLCK));
    TJobHarness harness;

    try {
        harness.Run(input);
        FAIL() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), EAGAIN);
        EXPECT_EQ(std::string(error.what()), "I/O error " + std::to_string(EAGAIN));
    }

    EXPECT_EQ(harness.Journal, std::vector<std::string>{"ModeChosen(lmLock, " + input + ")"});
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"data.bin"});
}

} // namespace
} // namespace cofferly
