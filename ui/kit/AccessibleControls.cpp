/*
 * Adapters that present containers, gauges and pictures to assistive technology. They keep no copy
 * of a control's state: each query reads the widget again, so answers follow changes to children,
 * progress or click handler. The only action offered, pressing a picture, is posted to the event
 * loop instead of being run inside the request.
 */
#include "ui/kit/AccessibleControls.h"

#include "ui/kit/Dispatch.h"
#include "ui/kit/Gauge.h"
#include "ui/kit/Image.h"

namespace cofferly {

TAccessibleContainer::TAccessibleContainer(QWidget& container, QAccessible::Role role)
    : QAccessibleWidget(&container, role) {}

// The one source for count, child and index, which must agree with one another. Geometry and area
// are both in the container's coordinates: in a container 300 pixels wide, a control at left 299
// can be listed, one at left 300 is not. Child windows are left out because they are not placed
// inside this area.
QWidgetList TAccessibleContainer::ExposedChildren() const {
    QWidgetList exposed;
    const QRect area = widget()->rect();
    for (QObject* object : widget()->children()) {
        auto* control = qobject_cast<QWidget*>(object);
        if (control != nullptr && !control->isWindow() && control->geometry().intersects(area)) {
            exposed.append(control);
        }
    }
    return exposed;
}

int TAccessibleContainer::childCount() const {
    return static_cast<int>(ExposedChildren().size());
}

// The list is rebuilt on every call, so an index from an earlier count may have gone out of range;
// it then gets null.
QAccessibleInterface* TAccessibleContainer::child(int index) const {
    const QWidgetList exposed = ExposedChildren();
    if (index < 0 || index >= exposed.size()) {
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(exposed.at(index));
}

// An object that is no widget casts to null, which is never in the list, so it gives -1 as well.
int TAccessibleContainer::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) {
        return -1;
    }
    return static_cast<int>(ExposedChildren().indexOf(qobject_cast<QWidget*>(child->object())));
}

TAccessibleGauge::TAccessibleGauge(TGauge& gauge)
    : QAccessibleWidget(&gauge, QAccessible::ProgressBar) {}

const TGauge& TAccessibleGauge::Gauge() const {
    return *static_cast<const TGauge*>(widget());
}

// The cast comes before the conversion to void* because the value interface is a second base at
// its own address; returning plain this would hand Qt the wrong pointer.
void* TAccessibleGauge::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString TAccessibleGauge::text(QAccessible::Text which) const {
    if (which == QAccessible::Value) {
        return QString::number(Gauge().PercentDone()) + u'%';
    }
    return QAccessibleWidget::text(which);
}

QVariant TAccessibleGauge::currentValue() const {
    return QVariant::fromValue(Gauge().Progress());
}

QVariant TAccessibleGauge::maximumValue() const {
    return QVariant::fromValue(Gauge().MaxValue());
}

QVariant TAccessibleGauge::minimumValue() const {
    return QVariant::fromValue(std::int64_t{0});
}

QVariant TAccessibleGauge::minimumStepSize() const {
    return QVariant::fromValue(std::int64_t{1});
}

TAccessiblePicture::TAccessiblePicture(TImage& image)
    : QAccessibleWidget(&image, QAccessible::Graphic) {}

TImage& TAccessiblePicture::Picture() const {
    return *static_cast<TImage*>(widget());
}

// Decided when asked: the form binds the click after the picture has been made.
QAccessible::Role TAccessiblePicture::role() const {
    return Picture().OnClick ? QAccessible::Button : QAccessible::Graphic;
}

QStringList TAccessiblePicture::actionNames() const {
    return Picture().OnClick ? QStringList{pressAction()} : QStringList{};
}

// Queued, so that assistive technology gets its answer before a handler that may take long runs.
void TAccessiblePicture::doAction(const QString& actionName) {
    // Checked again here, as the handler may have been removed since the action names were read.
    if (actionName != pressAction() || !Picture().OnClick) {
        return;
    }
    TImage& picture = Picture();
    // The picture is the call's context object, so Qt drops the queued call if the picture is
    // destroyed first. The lambda holds the picture and not this adapter, and reads OnClick only
    // when it runs.
    QMetaObject::invokeMethod(
        &picture, [&picture] { Dispatch(picture.OnClick); }, Qt::QueuedConnection);
}

} // namespace cofferly
