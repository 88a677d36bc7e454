#pragma once

#include "checks/FormatCheck.h"
#include "engine/PosixFileLayer.h"
#include "ui/Unit2.h"
#include "ui/kit/Application.h"
#include "ui/lock.h"
#include "ui/lockRefusal.h"

#include <string>
#include <vector>

namespace cofferly::test {

// The program as start-up builds it: the application, the main window, then the hidden help window.
struct TProgram {
    explicit TProgram(std::vector<std::string> arguments = {"cofferly"})
        : TProgram(std::move(arguments), nullptr) {}
    // The main window's jobs work on files through fileLayer, which must outlive the program.
    TProgram(std::vector<std::string> arguments, TFileLayer& fileLayer)
        : TProgram(std::move(arguments), &fileLayer) {}

    TPosixFileLayer FileLayer;
    TFormatCheck Check{{.KeepRefused = AskToKeepRefusedOutput}};
    TApplication Application;
    TForm1& Form1;
    TForm2& Form2;

private:
    TProgram(std::vector<std::string> arguments, TFileLayer* fileLayer)
        : Application(QStringLiteral("Cofferly"), std::move(arguments)),
          Form1(Application.CreateForm<TForm1>(fileLayer != nullptr ? *fileLayer : FileLayer,
                                               &Check)),
          Form2(Application.CreateForm<TForm2>()) {}
};

} // namespace cofferly::test
