#pragma once

#include "engine/PosixFileLayer.h"
#include "ui/Unit2.h"
#include "ui/kit/Application.h"
#include "ui/lock.h"
#include "zipcheck/ZipCheck.h"

#include <string>
#include <vector>

namespace cofferly::test {

// The program as start-up builds it: the application, the main window, then the hidden help window.
struct TProgram {
    explicit TProgram(std::vector<std::string> arguments = {"cofferly"})
        : Application(QStringLiteral("Cofferly"), std::move(arguments)),
          Form1(Application.CreateForm<TForm1>(FileLayer, &ZipCheck)),
          Form2(Application.CreateForm<TForm2>()) {}

    TPosixFileLayer FileLayer;
    TZipCheck ZipCheck;
    TApplication Application;
    TForm1& Form1;
    TForm2& Form2;
};

} // namespace cofferly::test
