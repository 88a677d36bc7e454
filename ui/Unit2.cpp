/*
 * Describes the help window as a constant layout table and builds the form from it, then fills the
 * memo and connects the button that closes the window.
 */
#include "ui/Unit2.h"

#include "ui/HelpText.h"
#include "ui/Resources.h"

#include <array>

namespace cofferly {

namespace {

// clang-format off
const std::array Form2Controls{
    // name, kind, parent, left, top, width, height, visible, tab order, text, look
    TControlLayout{"Button1", ckButton, nullptr, 296, 560, 75, 25, true, 0, "close", {}},
    TControlLayout{"Memo1", ckMemo, nullptr, 8, 8, 657, 545, true, 1, "", {}},
};
// clang-format on

const TFormLayout Form2{
    .Name = "Form2",
    .Caption = "Cofferly Help",
    .Left = 315,
    .Top = 84,
    .Width = 678,
    .Height = 626,
    .OuterSize = true,
    .BorderStyle = bsSizeable,
    .Color = std::nullopt,
    .AutoScroll = true,
    .Icon = ":/cofferly.svg",
    .Controls = Form2Controls,
};

} // namespace

// Registers the resources first, since the layout's icon is a ":/" path. The constructor passes
// through here before its base class is built.
const TFormLayout& Form2Layout() {
    InitResources();
    return Form2;
}

// The names looked up must match those in Form2Controls.
TForm2::TForm2(TApplication& application)
    : TForm(application, Form2Layout()), Button1(Control<TButton>("Button1")),
      Memo1(Control<TMemo>("Memo1")) {
    Memo1.SetLines(HelpLines());
    Button1.OnClick = [this] { Button1Click(); };
}

void TForm2::Button1Click() {
    close();
}

} // namespace cofferly
