// Times a program's start until its main window is on the screen and painted: from the fork of
// the process to the moment a pixel of the window's client area, black on the bare screen of a
// fresh Xvfb, turns white. The program and a minimal Qt Widgets window are started in turn.
#include "Measure.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using cofferly::bench::Median;
using cofferly::bench::ProcessorSeconds;
using cofferly::bench::TClock;

// A spot of the main window's client area that no control covers, at the window's designed place
// (no window manager frames it here).
constexpr int SpotX = 278 + 5;
constexpr int SpotY = 37 + 300;
constexpr auto Bound = std::chrono::seconds(20);

pid_t Spawn(const std::vector<std::string>& command, const std::string& display, int keepOpen) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (!display.empty()) {
            ::setenv("DISPLAY", display.c_str(), 1);
        }
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        if (keepOpen < 0 && std::freopen("/dev/null", "w", stderr) == nullptr) {
            ::_exit(127);
        }
        std::vector<char*> argv;
        for (const std::string& word : command) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Ends the process and gives the processor time (user + system) it used, in milliseconds.
double Stop(pid_t pid) {
    ::kill(pid, SIGTERM);
    rusage usage{};
    ::wait4(pid, nullptr, 0, &usage);
    return ProcessorSeconds(usage) * 1000;
}

// Xvfb with a black screen, on a display number it picks itself.
std::string StartXvfb(pid_t& pid) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return {};
    }
    pid = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp", "-br"},
                {}, ready[1]);
    ::close(ready[1]);
    char number[16] = {};
    pollfd wait{ready[0], POLLIN, 0};
    std::string display;
    if (::poll(&wait, 1, 10000) == 1 && ::read(ready[0], number, 15) > 0) {
        char name[24];
        std::snprintf(name, sizeof name, ":%d", std::atoi(number));
        display = name;
    }
    ::close(ready[0]);
    return display;
}

std::uint32_t PixelAt(xcb_connection_t* connection, xcb_window_t root) {
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, SpotX, SpotY, 1, 1, ~0U),
            nullptr),
        &std::free);
    if (!image || xcb_get_image_data_length(image.get()) < 3) {
        return 0;
    }
    const std::uint8_t* bgr = xcb_get_image_data(image.get());
    return static_cast<std::uint32_t>(bgr[2] << 16 | bgr[1] << 8 | bgr[0]);
}

struct TTimes {
    // From the start until the spot is white; negative when it never is.
    double Elapsed = -1;
    // What the process used until it was ended, right after.
    double Processor = 0;
};

TTimes TimeToPaint(const std::vector<std::string>& command, const std::string& display,
                   xcb_connection_t* connection, xcb_window_t root) {
    const TClock::time_point start = TClock::now();
    const pid_t pid = Spawn(command, display, -1);
    TTimes times;
    while (TClock::now() - start < Bound) {
        if (PixelAt(connection, root) == 0xffffff) {
            times.Elapsed =
                std::chrono::duration<double, std::milli>(TClock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    times.Processor = Stop(pid);
    // The next run starts on a black screen again.
    while (PixelAt(connection, root) != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return times;
}

} // namespace

// One program timed, with what it measured run by run.
struct TContender {
    const char* Name;
    std::vector<std::string> Command;
    std::vector<double> Elapsed;
    std::vector<double> Processor;
};

int main(int argc, char* argv[]) {
    const std::string program = argc > 1 && *argv[1] ? argv[1] : COFFERLY_PROGRAM;
    const std::string minimal = argc > 2 && *argv[2] ? argv[2] : MINIMAL_WINDOW;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 20;
    pid_t xvfb = -1;
    const std::string display = StartXvfb(xvfb);
    if (display.empty()) {
        std::fputs("startup_bench: Xvfb did not start\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    // The target is set against the bare window; the one with a line of text shows how much of
    // the difference the font system alone takes.
    std::vector<TContender> contenders{
        {"cofferly", {program}, {}, {}},
        {"minimal window", {minimal}, {}, {}},
        {"minimal window with text", {minimal, "--text"}, {}, {}},
    };
    // One untimed start of each brings their files into the page cache.
    for (const TContender& contender : contenders) {
        TimeToPaint(contender.Command, display, connection, root);
    }
    for (int run = 0; run < runs; ++run) {
        std::printf("run %2d:", run + 1);
        // The order turns from run to run.
        for (std::size_t turn = 0; turn < contenders.size(); ++turn) {
            TContender& contender =
                contenders[(turn + static_cast<std::size_t>(run)) % contenders.size()];
            const TTimes times = TimeToPaint(contender.Command, display, connection, root);
            if (times.Elapsed < 0) {
                std::fprintf(stderr, "startup_bench: %s was not painted in time\n", contender.Name);
                Stop(xvfb);
                return 2;
            }
            contender.Elapsed.push_back(times.Elapsed);
            contender.Processor.push_back(times.Processor);
        }
        for (const TContender& contender : contenders) {
            std::printf("  %s %6.1f ms (processor %6.1f)", contender.Name, contender.Elapsed.back(),
                        contender.Processor.back());
        }
        std::printf("\n");
    }
    xcb_disconnect(connection);
    Stop(xvfb);

    const TContender& cofferly = contenders[0];
    for (const TContender& contender : contenders) {
        std::printf("median %-26s elapsed %6.1f ms, processor %6.1f ms\n", contender.Name,
                    Median(contender.Elapsed), Median(contender.Processor));
    }
    for (std::size_t other = 1; other < contenders.size(); ++other) {
        std::printf("cofferly against the %s: elapsed ratio %.2f, processor ratio %.2f\n",
                    contenders[other].Name,
                    Median(cofferly.Elapsed) / Median(contenders[other].Elapsed),
                    Median(cofferly.Processor) / Median(contenders[other].Processor));
    }
    const double elapsedRatio = Median(cofferly.Elapsed) / Median(contenders[1].Elapsed);
    std::printf("target: elapsed ratio against the minimal window at most 1.20\n");
    return elapsedRatio <= 1.2 ? 0 : 1;
}
