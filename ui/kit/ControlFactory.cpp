/*
 * Builds a window's controls from a flat layout table. BuildControls walks the rows as a tree,
 * linked by parent name; each row's control is created, then given its common properties, and only
 * afterwards are its own children built. Tab positions are gathered in one map across all levels
 * and chained at the end, when every control exists.
 */
#include "ui/kit/ControlFactory.h"

#include "ui/kit/Accessibility.h"
#include "ui/kit/Bevel.h"
#include "ui/kit/Button.h"
#include "ui/kit/Edit.h"
#include "ui/kit/Gauge.h"
#include "ui/kit/GroupBox.h"
#include "ui/kit/Image.h"
#include "ui/kit/Label.h"
#include "ui/kit/Memo.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace cofferly {

namespace {

bool IsDrawn(TControlKind kind) {
    return kind == ckImage || kind == ckLabel || kind == ckGauge || kind == ckBevel;
}

// A null parent selects the top-level rows. Names are compared by content, as equal names may lie
// at different addresses.
bool IsChildOf(const TControlLayout& row, const char* parent) {
    return parent == nullptr ? row.Parent == nullptr
                             : row.Parent != nullptr && std::strcmp(row.Parent, parent) == 0;
}

// Each kind listed gives a control; any other value gives null, which SetUp must not receive.
QWidget* Create(const TControlLayout& row, QWidget* parent) {
    const QString text = QString::fromUtf8(row.Text);
    switch (row.Kind) {
    case ckImage:
        return new TImage(parent, QString::fromLatin1(row.Look.Picture));
    case ckLabel: {
        auto* label = new TLabel(parent, row.Look);
        // SetUp skips font and geometry for labels, so the box is set here, before the caption,
        // and the font comes with the look.
        label->setGeometry(row.Left, row.Top, row.Width, row.Height);
        label->SetCaption(text);
        return label;
    }
    case ckGauge:
        return new TGauge(parent);
    case ckBevel:
        return new TBevel(parent);
    case ckButton: {
        auto* button = new TButton(parent);
        button->setText(text);
        return button;
    }
    case ckEdit: {
        auto* edit = new TEdit(parent, row.Look);
        edit->setText(text);
        return edit;
    }
    case ckGroupBox: {
        auto* groupBox = new TGroupBox(parent, row.Look.Color);
        groupBox->SetCaption(text);
        return groupBox;
    }
    case ckMemo: {
        auto* memo = new TMemo(parent);
        memo->setPlainText(text);
        return memo;
    }
    }
    return nullptr;
}

void SetUp(QWidget& control, const TControlLayout& row) {
    control.setObjectName(QString::fromLatin1(row.Name));
    if (row.Kind != ckLabel) {
        control.setFont(MakeFont(row.Look.Font));
        control.setGeometry(row.Left, row.Top, row.Width, row.Height);
    }
    // Drawn controls and group boxes keep the focus policy they were made with. For the others the
    // test is whether a tab position is present, so position 0 counts; without one the control
    // takes focus by click only.
    if (!IsDrawn(row.Kind) && row.Kind != ckGroupBox) {
        control.setFocusPolicy(row.TabOrder ? Qt::StrongFocus : Qt::ClickFocus);
    }
    control.setVisible(row.Visible);
}

// Rows need distinct, non-null names if they are to be parents: a null name would select the
// top-level rows again and never stop recursing.
void BuildChildren(QWidget& parentWidget, const char* parentName,
                   std::span<const TControlLayout> controls, std::map<int, QWidget*>& tabOrder) {
    std::vector<std::pair<const TControlLayout*, QWidget*>> created;
    // Later siblings stack above earlier ones, so making the drawn controls first keeps them
    // beneath the rest, whatever the table's order.
    for (const bool drawn : {true, false}) {
        for (const TControlLayout& row : controls) {
            if (IsChildOf(row, parentName) && IsDrawn(row.Kind) == drawn) {
                QWidget* control = Create(row, &parentWidget);
                SetUp(*control, row);
                if (row.TabOrder) {
                    // Positions are shared by the whole window: if two rows have the same one, the
                    // later built replaces the earlier in the chain.
                    tabOrder[*row.TabOrder] = control;
                }
                created.emplace_back(&row, control);
            }
        }
    }
    for (const auto& [row, control] : created) {
        BuildChildren(*control, row->Name, controls, tabOrder);
    }
}

} // namespace

void BuildControls(QWidget& client, std::span<const TControlLayout> controls) {
    // Before the first control exists, so that assistive technology never meets one without its
    // proper role.
    InstallAccessibility();
    std::map<int, QWidget*> tabOrder;
    BuildChildren(client, nullptr, controls, tabOrder);
    QWidget* previous = nullptr;
    // The map iterates in ascending order, so gaps do no harm: positions 0, 2 and 5 link 0 to 2,
    // then 2 to 5.
    for (const auto& [order, control] : tabOrder) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

} // namespace cofferly
