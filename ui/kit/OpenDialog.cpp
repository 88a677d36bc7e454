/*
 * Runs a file dialog built anew for each Execute from the public fields, so changes to them count
 * from the next call. The presenter shows it and its result decides whether FileName is written.
 */
#include "ui/kit/OpenDialog.h"

#include "ui/kit/CentredFrame.h"

namespace cofferly {

namespace {

int ShowModally(QFileDialog& dialog) {
    return dialog.exec();
}

} // namespace

TOpenDialog::TOpenDialog(QWidget* owner, const char* name)
    : QObject(owner), owner_(owner), presenter_(ShowModally) {
    setObjectName(QString::fromLatin1(name));
}

bool TOpenDialog::Execute() {
    QFileDialog dialog(owner_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList nameFilters = NameFiltersOf(Filter);
    dialog.setNameFilters(nameFilters);
    // With three entries, 3 selects nameFilters[2]; an index outside 1 to 3 selects nothing here.
    if (FilterIndex >= 1 && FilterIndex <= nameFilters.size()) {
        dialog.selectNameFilter(nameFilters[FilterIndex - 1]);
    }
    dialog.resize(dialog.sizeHint());
    const TCentredFrame centring(dialog, owner_);
    if (presenter_(dialog) != QDialog::Accepted) {
        // FileName keeps the name from the last confirmed call, so a caller must look at the
        // result to notice a cancel.
        return false;
    }
    FileName = dialog.selectedFiles().value(0);
    return true;
}

void TOpenDialog::SetPresenter(TPresenter presenter) {
    presenter_ = std::move(presenter);
}

QStringList NameFiltersOf(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList nameFilters;
    // Takes parts in pairs: "Zip files|*.ZIP" becomes "Zip files (*.ZIP)". A last label without a
    // pattern is dropped, and an empty filter gives no entries.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        nameFilters.append(parts[i] + QStringLiteral(" (") + parts[i + 1] + u')');
    }
    return nameFilters;
}

} // namespace cofferly
