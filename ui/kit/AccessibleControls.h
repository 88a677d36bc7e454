#pragma once

#include <QAccessibleWidget>

namespace cofferly {

class TGauge;
class TImage;

// A window or a group of controls. A control that lies wholly outside the container's area cannot
// be seen or reached, so it is not offered among the children either.
class TAccessibleContainer : public QAccessibleWidget {
public:
    TAccessibleContainer(QWidget& container, QAccessible::Role role);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QWidgetList ExposedChildren() const;
};

// A progress bar whose value is the gauge's Progress, from 0 to its MaxValue; its text value is
// the percentage it shows.
class TAccessibleGauge : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TAccessibleGauge(TGauge& gauge);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text which) const override;

    QVariant currentValue() const override;
    // The bar shows what the program has done; it is not set from outside.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const TGauge& Gauge() const;
};

// A picture: a push button when a click on it does something, an image otherwise. Its name and
// description are those the form gives it. Pressing it through assistive technology runs the same
// handler as a click, once the request has been answered.
class TAccessiblePicture : public QAccessibleWidget {
public:
    explicit TAccessiblePicture(TImage& image);

    QAccessible::Role role() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TImage& Picture() const;
};

} // namespace cofferly
