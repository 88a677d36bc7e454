#include "app/UsageText.h"
#include "checks/FormatCheck.h"
#include "engine/PosixFileLayer.h"
#include "engine/StandardDescriptors.h"
#include "ui/Unit2.h"
#include "ui/kit/Application.h"
#include "ui/lock.h"
#include "ui/lockRefusal.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt aborts when it finds no display to open its windows on.
bool DisplayAvailable() {
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

// Prints text on standard output; the exit code says whether it got there.
int Print(const char* text) {
    const bool written = std::fputs(text, stdout) >= 0;
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!cofferly::OpenClosedStandardDescriptors())
        return 1;
    switch (cofferly::StartOptionOf(argc > 1 ? argv[1] : "")) {
    case cofferly::soHelp:
        return Print(cofferly::UsageText());
    case cofferly::soVersion:
        return Print(cofferly::VersionText());
    case cofferly::soNone:
        break;
    }
    if (!DisplayAvailable()) {
        std::fputs("cofferly: no display to open the window on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set)\n",
                   stderr);
        return 1;
    }
    std::vector<std::string> arguments(argv, argv + argc);
    // Qt sees the program's path alone: a file argument must never be taken for one of its options.
    int qtArgc = 1;
    QApplication qtApplication(qtArgc, argv);
    // Names the program's desktop entry, which gives its task bar entry name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.cofferly.Cofferly"));
    cofferly::TApplication application(QStringLiteral("Cofferly"), std::move(arguments));
    // What the system refused of an output that was still made is told on standard error.
    cofferly::TPosixFileLayer fileLayer(
        [](const std::string& note) { std::fprintf(stderr, "cofferly: %s\n", note.c_str()); });
    // A refusal asks whether to keep the file all the same.
    cofferly::TFormatCheck check({.KeepRefused = cofferly::AskToKeepRefusedOutput});
    application.CreateForm<cofferly::TForm1>(fileLayer, &check);
    application.CreateForm<cofferly::TForm2>();
    return application.Run();
}
