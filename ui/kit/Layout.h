#pragma once

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"

#include <optional>
#include <span>

namespace cofferly {

// Drawn controls paint on their parent's surface and always lie beneath the windowed ones.
enum class TControlKind {
    ckImage,
    ckLabel,
    ckGauge,
    ckBevel,
    ckButton,
    ckEdit,
    ckGroupBox,
    ckMemo
};
using enum TControlKind;

enum class TAlignment { taLeftJustify, taCenter };
using enum TAlignment;

enum class TBorderStyle { bsSingle, bsDialog, bsSizeable };
using enum TBorderStyle;

// How a control looks beyond its place: every field keeps the toolkit's default unless set.
struct TLook {
    TDesignedFont Font = WindowFont;
    TColor FontColor = clBlack;
    // A transparent control draws its content only; any other first fills its box with Color.
    bool Transparent = true;
    TColor Color = clWhite;
    TAlignment Alignment = taLeftJustify;
    // A self-sizing label keeps its left edge and takes the size of its text.
    bool AutoSize = false;
    bool WordWrap = false;
    // A masked edit shows one mask character for every character it holds.
    bool Masked = false;
    // Resource path of a picture's artwork.
    const char* Picture = nullptr;
};

// One row of a form's layout table. Places are pixels at 96 dpi relative to the parent's client
// area; Parent is null for controls that lie directly on the form.
struct TControlLayout {
    const char* Name;
    TControlKind Kind;
    const char* Parent;
    int Left;
    int Top;
    int Width;
    int Height;
    bool Visible;
    // Position in the form's tab order, counted from 0; no value for a control that is no tab stop.
    std::optional<int> TabOrder;
    const char* Text;
    TLook Look;
};

struct TFormLayout {
    const char* Name;
    const char* Caption;
    // Left and Top are the outer top-left corner on the screen.
    int Left;
    int Top;
    int Width;
    int Height;
    // Whether Width and Height include the frame and title bar or give the client area alone.
    bool OuterSize;
    TBorderStyle BorderStyle;
    // No value: the system's face colour.
    std::optional<TColor> Color;
    // The form shows scroll bars of its own when it is smaller than its controls.
    bool AutoScroll;
    const char* Icon;
    std::span<const TControlLayout> Controls;
};

} // namespace cofferly
