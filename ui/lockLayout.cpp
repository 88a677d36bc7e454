/*
 * Holds the main window's design as constant tables, which Form1Layout hands to the form's base
 * class. TForm1 then looks up its controls by the names given here, so a renamed row needs the
 * same change in that constructor. Several rows share a place because the window shows one of them
 * at a time: Button1 and Button3 have the same rectangle, and Gauge1 starts at the same corner as
 * Edit3, which is hidden when a job starts. Image1 lies on Image3 in the same way, and hiding it
 * for an unlock brings the open padlock into view.
 */
#include "ui/lockLayout.h"

#include "ui/Resources.h"

#include <array>

namespace cofferly {

namespace {

// Used by Label2 and, through PathLine, by both path labels, so a change here reaches all three.
// It has to stand above PathLine, whose initialiser reads it.
constexpr TDesignedFont Arial11{ffArial, 11};
constexpr TDesignedFont SansSerif19{ffMsSansSerif, 19};

// Fields that an initialiser leaves out keep the defaults of TLook, here and in the rows below.
constexpr TLook OneLineCentred{.Alignment = taCenter};
constexpr TLook OnWhite{.Transparent = false};
// Label13 depends on not being transparent. It spans 8 to 513 across and 104 to 145 down in the
// group box, Label12 16 to 521 and 112 to 147, so only 8 pixels at the right and 2 at the bottom
// of Label12 stay in view.
constexpr TLook PathLine{.Font = Arial11, .Transparent = false, .WordWrap = true};

// clang-format off
const std::array Form1Controls{
    // name, kind, parent, left, top, width, height, visible, tab order, text, look
    TControlLayout{"Image2", ckImage, nullptr, 0, 0, 800, 113, true, {}, "",
                 {.Picture = ":/banner.svg"}},
    TControlLayout{"Image4", ckImage, nullptr, 752, 0, 50, 50, true, {}, "",
                 {.Picture = ":/help.svg"}},
    TControlLayout{"Label2", ckLabel, nullptr, 12, 8, 94, 14, true, {}, " Version 3.0 5-6-11",
                 {.Font = Arial11, .FontColor = clYellow, .AutoSize = true}},
    TControlLayout{"Label6", ckLabel, nullptr, 8, 384, 785, 17, true, {},
                 "As we all know, Zip's encription mode has been compromized. You can download "
                 "password crackers on the web. This program gives you your protection back.",
                 OneLineCentred},
    TControlLayout{"Label7", ckLabel, nullptr, 8, 400, 785, 17, true, {},
                 "Run a zip file through this program and the zip file will be useless until it "
                 "is un-locked with your key phrase.",
                 OneLineCentred},
    TControlLayout{"Label14", ckLabel, nullptr, 40, 132, 713, 25, false, {}, "Label14",
                 {.Font = SansSerif19, .Transparent = false, .Alignment = taCenter}},
    TControlLayout{"Gauge1", ckGauge, nullptr, 40, 160, 713, 33, false, {}, "", {}},
    TControlLayout{"Label8", ckLabel, nullptr, 176, 110, 449, 13, true, {},
                 "Enter the Lock String below. It must be 5-256 characters.  Note: Entry is Case "
                 "Specific",
                 OneLineCentred},
    TControlLayout{"Image3", ckImage, nullptr, 760, 112, 34, 46, true, {}, "",
                 {.Picture = ":/padlock-open.svg"}},
    TControlLayout{"Image1", ckImage, nullptr, 760, 112, 34, 46, true, {}, "",
                 {.Picture = ":/padlock-closed.svg"}},
    TControlLayout{"Label1", ckLabel, nullptr, 16, 216, 569, 65, true, {}, "",
                 {.Alignment = taCenter, .WordWrap = true}},
    TControlLayout{"Label3", ckLabel, nullptr, 8, 128, 76, 13, true, {}, "5 characters left",
                 {.Transparent = false, .AutoSize = true}},
    TControlLayout{"Button1", ckButton, nullptr, 592, 123, 161, 30, false, 1, "Stop processing", {}},
    TControlLayout{"Button2", ckButton, nullptr, 256, 336, 75, 25, true, 3, "Exit", {}},
    TControlLayout{"Edit3", ckEdit, nullptr, 40, 160, 713, 21, true, 2, "", {.Masked = true}},
    TControlLayout{"Button3", ckButton, nullptr, 592, 123, 161, 30, false, 0,
                 "Select file to Lock or Un-Lock", {}},
    // Lies below the client area, out of view.
    TControlLayout{"Edit4", ckEdit, nullptr, 24, 464, 121, 21, true, {}, "edit4", {}},
    TControlLayout{"GroupBox1", ckGroupBox, nullptr, 40, 208, 713, 161, true, {}, "Program Status",
                 {}},
    TControlLayout{"Label10", ckLabel, "GroupBox1", 8, 16, 43, 13, true, {}, "Input file:",
                 {.Transparent = false, .AutoSize = true}},
    TControlLayout{"Label11", ckLabel, "GroupBox1", 8, 88, 51, 13, true, {}, "Output file:",
                 {.Transparent = false, .AutoSize = true}},
    TControlLayout{"Label12", ckLabel, "GroupBox1", 16, 112, 505, 35, true, {}, "", PathLine},
    TControlLayout{"Label15", ckLabel, "GroupBox1", 64, 16, 329, 13, true, {}, "", OnWhite},
    TControlLayout{"Label16", ckLabel, "GroupBox1", 64, 88, 329, 13, true, {}, "", OnWhite},
    TControlLayout{"Bevel1", ckBevel, "GroupBox1", 8, 72, 697, 9, true, {}, "", {}},
    // Lies over Label12, hiding all of it but a strip at its right end and one along its bottom.
    TControlLayout{"Label13", ckLabel, "GroupBox1", 8, 104, 505, 41, true, {}, "", PathLine},
};
// clang-format on

const TFormLayout Form1{
    .Name = "Form1",
    .Caption = "Ruzuradiru Vodadiz / Orezuze 3.0 for Zip Files",
    .Left = 278,
    .Top = 37,
    .Width = 800,
    .Height = 433,
    .OuterSize = false,
    .BorderStyle = bsSingle,
    .Color = clWhite,
    .AutoScroll = false,
    .Icon = ":/cofferly.svg",
    .Controls = Form1Controls,
};

} // namespace

const TFormLayout& Form1Layout() {
    // The pictures and the icon are named by ":/" paths, which Qt finds only among registered
    // resources, so this comes before the table reaches a caller that loads them.
    InitResources();
    return Form1;
}

} // namespace cofferly
