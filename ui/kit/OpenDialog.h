#pragma once

#include <QFileDialog>
#include <QObject>
#include <functional>

namespace cofferly {

// The open-file dialog: one file, chosen or typed, which need not exist. No title or folder of its
// own; it opens centred across the screen with a third of the remaining height above it.
class TOpenDialog : public QObject {
    Q_OBJECT

public:
    // Shows a configured dialog modally and returns its QDialog::DialogCode; replaced in tests to
    // answer the dialog without a modal loop.
    using TPresenter = std::function<int(QFileDialog&)>;

    TOpenDialog(QWidget* owner, const char* name);

    // Entries of a label and a pattern, all separated by |, as "Zip files|*.ZIP|All files|*.*".
    QString Filter;
    // The entry selected when the dialog opens, counted from 1.
    int FilterIndex = 1;
    // The full path of the file chosen or typed at the last confirmed Execute.
    QString FileName;

    // Shows the dialog and waits until it is closed; true when the user confirmed a name.
    bool Execute();
    void SetPresenter(TPresenter presenter);

private:
    QWidget* owner_;
    TPresenter presenter_;
};

// The filter entries in the form the dialog takes them; the dialog matches them in either case.
QStringList NameFiltersOf(const QString& filter);

} // namespace cofferly
