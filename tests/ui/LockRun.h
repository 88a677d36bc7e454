#pragma once

#include "ProgramFixture.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace cofferly::test {

// A lock string typed in the window, with letters beyond ASCII; its Windows-1252 bytes are what
// the key is made of.
inline const QString AccentedLockString = QStringLiteral("Sé€cret");
inline const std::string AccentedLockBytes = "S\xE9\x80"
                                             "cret";

// Types each character as its own key press, the way a keyboard layout delivers it, also for
// characters that have no key of their own.
inline void TypeText(QWidget& widget, const QString& text) {
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

inline void TickTimer2(TForm1& form) {
    form.Timer2.OnTimer();
}

// Types the lock string and lets the readiness tick show the select button.
inline void EnterLockString(TForm1& form, const QString& lockString) {
    TypeText(form.Edit3, lockString);
    TickTimer2(form);
}

inline void ClickSelectButton(TForm1& form) {
    QTest::mouseClick(&form.Button3, Qt::LeftButton);
}

// The dialog is answered with path typed into its name field and confirmed; then, still inside
// the select button's handler and before the job runs, beforeJob is called.
template <class TBeforeJob>
void AnswerDialogWith(TForm1& form, const QString& path, TBeforeJob beforeJob) {
    form.OpenDialog1.SetPresenter([path, beforeJob](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        QMetaObject::invokeMethod(&dialog, "accept");
        beforeJob();
        return dialog.result();
    });
}

inline void AnswerDialogWith(TForm1& form, const QString& path) {
    AnswerDialogWith(form, path, [] {});
}

inline void CancelDialog(TForm1& form) {
    form.OpenDialog1.SetPresenter([](QFileDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
}

inline void WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path.toStdString(), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const QString& path) {
    std::ifstream file(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace cofferly::test
