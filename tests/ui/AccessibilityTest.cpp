/*
 * Checks what the program's windows tell assistive technology: roles, names, descriptions, values,
 * actions and change events. Before the first test the announcer is pointed at Record, which adds
 * what it is given to one list shared by the whole program. The list is emptied before every test
 * and data row, and NoticesFor picks out the entries of one object and event type. Each test
 * builds its own TProgram, changes a control and then compares the interface's answers or the
 * recorded events.
 */
#include "ProgramFixture.h"
#include "ui/kit/Announcer.h"

#include <QAccessible>
#include <QTest>
#include <vector>

using namespace cofferly;
using namespace cofferly::test;

namespace {

// One event as assistive technology was told of it.
struct TNotice {
    // Compared only by address and not followed, since an entry can outlast its control until the
    // list is next cleared.
    QObject* Object;
    QAccessible::Event Type;
    // Filled only for TextUpdated events, empty for others.
    QString Text;
    // Filled only for ValueChanged events, invalid for others.
    QVariant Value;
};

std::vector<TNotice>& Notices() {
    // Built on the first call and kept until the program ends, so Record and the tests see the
    // same list.
    static std::vector<TNotice> notices;
    return notices;
}

// Copies what the tests need, as the event is only lent for the call. The event type decides which
// subclass the casts may name, so a further kind of event with details needs its own branch here.
void Record(QAccessibleEvent& event) {
    TNotice notice{event.object(), event.type(), {}, {}};
    if (event.type() == QAccessible::TextUpdated) {
        notice.Text = static_cast<QAccessibleTextUpdateEvent&>(event).textInserted();
    } else if (event.type() == QAccessible::ValueChanged) {
        notice.Value = static_cast<QAccessibleValueChangeEvent&>(event).value();
    }
    Notices().push_back(notice);
}

std::vector<TNotice> NoticesFor(const QObject& object, QAccessible::Event type) {
    std::vector<TNotice> found;
    for (const TNotice& notice : Notices()) {
        if (notice.Object == &object && notice.Type == type) {
            found.push_back(notice);
        }
    }
    return found;
}

QAccessibleInterface& InterfaceOf(QObject& object) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&object);
    if (found == nullptr) {
        // qFatal ends the program, so the reference returned below is never bound to null.
        qFatal("no accessible interface for %s", qPrintable(object.objectName()));
    }
    return *found;
}

QList<QObject*> ChildObjects(QAccessibleInterface& parent) {
    QList<QObject*> objects;
    for (int i = 0; i < parent.childCount(); ++i) {
        objects << parent.child(i)->object();
    }
    return objects;
}

const QString Prompt = QStringLiteral(
    "Enter the Lock String below. It must be 5-256 characters.  Note: Entry is Case Specific");

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void Control_HasTheRoleAndNameAPersonExpects_data();
    void Control_HasTheRoleAndNameAPersonExpects();
    void LabelName_IsTheCaptionAsRead_AndFollowsEveryChange();
    void FieldName_FollowsItsPrompt();
    void FieldBelowTheClientArea_IsNotExposed_HiddenControlsReportInvisible();
    void LiveLines_AnnounceTheirNewText_OtherLabelsOnlyTheirName_data();
    void LiveLines_AnnounceTheirNewText_OtherLabelsOnlyTheirName();
    void Gauge_ReadsProgressOfMaxValue_AndAnnouncesOnlyWhenItRedraws();
    void HelpPicture_PressedThroughItsAction_OpensTheHelpWindow();
};

void AccessibilityTest::initTestCase() {
    // The offscreen platform has no accessibility bridge to pass the controls' changes on to.
    SetAnnouncer(Record);
}

void AccessibilityTest::init() {
    Notices().clear();
}

void AccessibilityTest::Control_HasTheRoleAndNameAPersonExpects_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // A row is named after its control. A description left out still counts: the control must then
    // report an empty one.
    const auto row = [](const char* control, QAccessible::Role role, const QString& name,
                        const char* description = "") {
        QTest::newRow(control) << QString::fromLatin1(control) << int(role) << name
                               << QString::fromLatin1(description);
    };
    row("Label2", QAccessible::StaticText, QStringLiteral(" Version 3.0 5-6-11"));
    row("Label8", QAccessible::StaticText, Prompt);
    row("Label3", QAccessible::StaticText, QStringLiteral("5 characters left"));
    row("Label10", QAccessible::StaticText, QStringLiteral("Input file:"));
    row("Edit3", QAccessible::EditableText, Prompt);
    // Rows with an empty name require that the control gives none; the three plain pictures carry
    // a description instead.
    row("Gauge1", QAccessible::ProgressBar, QString());
    row("Image4", QAccessible::Button, QStringLiteral("Help"));
    row("Image1", QAccessible::Graphic, QString(), "Closed padlock");
    row("Image3", QAccessible::Graphic, QString(), "Open padlock");
    row("Image2", QAccessible::Graphic, QString(), "Cofferly banner");
    row("GroupBox1", QAccessible::Grouping, QStringLiteral("Program Status"));
    row("Bevel1", QAccessible::Separator, QString());
    row("Button2", QAccessible::Button, QStringLiteral("Exit"));
    row("Form1", QAccessible::Window,
        QStringLiteral("Ruzuradiru Vodadiz / Orezuze 3.0 for Zip Files"));
}

void AccessibilityTest::Control_HasTheRoleAndNameAPersonExpects() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    TProgram program;
    program.Form1.show();
    // findChild searches only below the form and cannot find the form itself, hence the separate
    // case for Form1.
    QObject* object =
        control == u"Form1" ? &program.Form1 : program.Form1.findChild<QWidget*>(control);
    // On failure QVERIFY returns from the test, so the pointer is not followed when null.
    QVERIFY(object != nullptr);
    QAccessibleInterface& accessible = InterfaceOf(*object);

    QCOMPARE(int(accessible.role()), role);
    QCOMPARE(accessible.text(QAccessible::Name), name);
    QCOMPARE(accessible.text(QAccessible::Description), description);
}

void AccessibilityTest::LabelName_IsTheCaptionAsRead_AndFollowsEveryChange() {
    TProgram program;
    TLabel& label = program.Form1.Label13;
    QAccessibleInterface& accessible = InterfaceOf(label);

    // A single & marks the next letter and is not read, while && is read as one &. The result has
    // 16 characters, and positions 5 up to but not including 7 hold RD.
    label.SetCaption(QStringLiteral("/tmp/R&D && co.zip"));

    QCOMPARE(accessible.text(QAccessible::Name), QStringLiteral("/tmp/RD & co.zip"));
    QAccessibleTextInterface* text = accessible.textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), 16);
    QCOMPARE(text->text(5, 7), QStringLiteral("RD"));
    // The list was cleared before TProgram was built, so the count of one also shows that building
    // it sent no name change for this label.
    QCOMPARE(NoticesFor(label, QAccessible::NameChanged).size(), 1u);
    // Setting the caption it already has must send no second event, so the count stays at 1.
    label.SetCaption(label.Caption());
    QCOMPARE(NoticesFor(label, QAccessible::NameChanged).size(), 1u);
}

void AccessibilityTest::FieldName_FollowsItsPrompt() {
    TProgram program;
    QAccessibleInterface& field = InterfaceOf(program.Form1.Edit3);
    QVERIFY(field.state().passwordEdit);

    // Only the label is changed, yet the name of the edit field must follow, again without the &.
    program.Form1.Label8.SetCaption(QStringLiteral("Lock &string"));

    QCOMPARE(field.text(QAccessible::Name), QStringLiteral("Lock string"));
}

void AccessibilityTest::FieldBelowTheClientArea_IsNotExposed_HiddenControlsReportInvisible() {
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    // The visibility states read below mean something only once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAccessibleInterface& window = InterfaceOf(form);
    const QList<QObject*> children = ChildObjects(window);

    QVERIFY(!children.contains(&form.Edit4));
    // An interface that is not among the children must give -1, in agreement with the list above.
    QCOMPARE(window.indexOfChild(&InterfaceOf(form.Edit4)), -1);
    for (QObject* child : children) {
        // Goes from child to index and back to the child, which fails if childCount, child and
        // indexOfChild do not share one numbering.
        QCOMPARE(window.child(window.indexOfChild(&InterfaceOf(*child)))->object(), child);
    }
    QVERIFY(children.contains(&form.Edit3));
    QVERIFY(children.contains(&form.Gauge1));
    QVERIFY(!InterfaceOf(form.Edit3).state().invisible);
    // A hidden control is still listed as a child and is told apart by its state alone, unlike
    // Edit4, which is left out altogether.
    QVERIFY(InterfaceOf(form.Gauge1).state().invisible);
    QVERIFY(InterfaceOf(form.Button3).state().invisible);
    QCOMPARE(ChildObjects(InterfaceOf(form.GroupBox1)).size(), 7);
}

void AccessibilityTest::LiveLines_AnnounceTheirNewText_OtherLabelsOnlyTheirName_data() {
    QTest::addColumn<QString>("label");
    // Says whether the label must also send its new text as a TextUpdated event, besides the name
    // change that both kinds send.
    QTest::addColumn<bool>("live");
    QTest::newRow("headline") << "Label14" << true;
    QTest::newRow("hint line") << "Label3" << true;
    QTest::newRow("final line") << "Label1" << true;
    QTest::newRow("output size line") << "Label16" << false;
    QTest::newRow("output path") << "Label13" << false;
}

void AccessibilityTest::LiveLines_AnnounceTheirNewText_OtherLabelsOnlyTheirName() {
    QFETCH(QString, label);
    QFETCH(bool, live);
    TProgram program;
    // The name in the data row must belong to a TLabel of the form, as the result is used at once.
    auto& control = *program.Form1.findChild<TLabel*>(label);
    // Clears again after the program is built, so that only events from the caption change below
    // are counted.
    Notices().clear();

    control.SetCaption(QStringLiteral("Locking && more"));

    QCOMPARE(NoticesFor(control, QAccessible::NameChanged).size(), 1u);
    const std::vector<TNotice> spoken = NoticesFor(control, QAccessible::TextUpdated);
    // When this fails the test returns, so front() below is reached only with one entry in the
    // list.
    QCOMPARE(spoken.size(), live ? 1u : 0u);
    if (live) {
        QCOMPARE(spoken.front().Text, QStringLiteral("Locking & more"));
    }
}

void AccessibilityTest::Gauge_ReadsProgressOfMaxValue_AndAnnouncesOnlyWhenItRedraws() {
    TProgram program;
    TGauge& gauge = program.Form1.Gauge1;
    QAccessibleValueInterface* value = InterfaceOf(gauge).valueInterface();
    QVERIFY(value != nullptr);

    // With a maximum of 1000, the values 5 and 9 are still 0%, 10 is the step to 1%, and 19 is
    // 1.9%, shown as 1%. Only the new maximum and the step to 10 may be announced; the colour
    // change redraws the gauge without a new value.
    gauge.SetMaxValue(1000);
    gauge.SetProgress(5);
    gauge.SetProgress(9);
    gauge.SetProgress(10);
    gauge.SetProgress(19);
    gauge.SetForeColor(qRgb(255, 0, 0));

    // The interface reads the present value, 19, although the last one announced was 10.
    QCOMPARE(value->currentValue().toLongLong(), 19);
    QCOMPARE(value->maximumValue().toLongLong(), 1000);
    QCOMPARE(value->minimumValue().toLongLong(), 0);
    QCOMPARE(InterfaceOf(gauge).text(QAccessible::Value), QStringLiteral("1%"));
    // A new maximum, then the step to 1%: the two redraws a new value comes with.
    const std::vector<TNotice> announced = NoticesFor(gauge, QAccessible::ValueChanged);
    QCOMPARE(announced.size(), 2u);
    QCOMPARE(announced.back().Value.toLongLong(), 10);
}

void AccessibilityTest::HelpPicture_PressedThroughItsAction_OpensTheHelpWindow() {
    TProgram program;
    program.Form1.show();
    QAccessibleActionInterface* actions = InterfaceOf(program.Form1.Image4).actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // A picture without a click action still has an action interface, but one that offers no
    // actions.
    QVERIFY(InterfaceOf(program.Form1.Image1).actionInterface()->actionNames().isEmpty());

    actions->doAction(QAccessibleActionInterface::pressAction());

    // The window must not open inside doAction: the call returns first, and the event loop that
    // QTRY_VERIFY runs then opens it.
    QVERIFY(!program.Form2.isVisible());
    QTRY_VERIFY(program.Form2.isVisible());
}

// Supplies main with the application object that widgets need. The test class is declared in a
// .cpp file, so the moc output has to be included after it.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
