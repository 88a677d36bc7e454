/*
 * Gives Qt's accessibility layer the interface objects for the kit's controls.
 * InstallAccessibility registers a factory, which Qt then calls with an object and one of its
 * class names. The factory answers with an adapter or a plain role that suits the control, or with
 * null, and Qt goes on to the next class name.
 */
#include "ui/kit/Accessibility.h"

#include "ui/kit/AccessibleControls.h"
#include "ui/kit/AccessibleLabel.h"
#include "ui/kit/Bevel.h"
#include "ui/kit/Form.h"
#include "ui/kit/Gauge.h"
#include "ui/kit/GroupBox.h"
#include "ui/kit/Image.h"
#include "ui/kit/Label.h"

namespace cofferly {

namespace {

// The meta-object's name includes the namespace, as in cofferly::TBevel, so a bare class name
// would not match.
template <class T> bool Is(const QString& className) {
    return className == QLatin1StringView(T::staticMetaObject.className());
}

// Asked with each class name of an object in turn, from its own class to QObject.
QAccessibleInterface* KitInterface(const QString& className, QObject* object) {
    if (Is<TLabel>(className)) {
        return new TAccessibleLabel(*static_cast<TLabel*>(object));
    }
    if (Is<TGauge>(className)) {
        return new TAccessibleGauge(*static_cast<TGauge*>(object));
    }
    if (Is<TImage>(className)) {
        return new TAccessiblePicture(*static_cast<TImage*>(object));
    }
    if (Is<TGroupBox>(className)) {
        return new TAccessibleContainer(*static_cast<TGroupBox*>(object), QAccessible::Grouping);
    }
    // TForm2 has no entry of its own: its name yields null, and its base TForm then matches here.
    if (Is<TForm>(className)) {
        return new TAccessibleContainer(*static_cast<TForm*>(object), QAccessible::Window);
    }
    if (Is<TBevel>(className)) {
        return new QAccessibleWidget(static_cast<TBevel*>(object), QAccessible::Separator);
    }
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(KitInterface);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace cofferly
