#pragma once

#include "ui/kit/Button.h"
#include "ui/kit/Form.h"
#include "ui/kit/Memo.h"

namespace cofferly {

// The help window's frame and its controls.
const TFormLayout& Form2Layout();

// The help window: a fixed help text in an editable memo and a close button. Created hidden;
// closing it only hides it, so what the user typed stays until the program ends.
class TForm2 : public TForm {
    Q_OBJECT

public:
    explicit TForm2(TApplication& application);

    TButton& Button1;
    TMemo& Memo1;

    void Button1Click();
};

} // namespace cofferly
