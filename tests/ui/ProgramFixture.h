#pragma once

#include "checks/FormatCheck.h"
#include "engine/PosixFileLayer.h"
#include "ui/Unit2.h"
#include "ui/kit/Application.h"
#include "ui/lock.h"
#include "ui/lockRefusal.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace cofferly::test {

// A data home of the test's own for as long as it lives, so that files the window replaces go to
// a Trash of the test's own, never the user's.
class TDataHome {
public:
    TDataHome() : before_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", folder_.path().toLocal8Bit());
    }
    TDataHome(const TDataHome&) = delete;
    TDataHome& operator=(const TDataHome&) = delete;
    ~TDataHome() { qputenv("XDG_DATA_HOME", before_); }

    // Where a file of that name lands in the Trash, and its information file.
    QString TrashFile(const QString& name) const {
        return folder_.filePath(QStringLiteral("Trash/files/") + name);
    }
    QString TrashInfo(const QString& name) const {
        return folder_.filePath(QStringLiteral("Trash/info/") + name +
                                QStringLiteral(".trashinfo"));
    }

private:
    QTemporaryDir folder_;
    QByteArray before_;
};

// The program as start-up builds it: the application, the main window, then the hidden help window.
struct TProgram {
    explicit TProgram(std::vector<std::string> arguments = {"cofferly"})
        : TProgram(std::move(arguments), nullptr) {}
    // The main window's jobs work on files through fileLayer, which must outlive the program.
    TProgram(std::vector<std::string> arguments, TFileLayer& fileLayer)
        : TProgram(std::move(arguments), &fileLayer) {}

    TDataHome DataHome;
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
