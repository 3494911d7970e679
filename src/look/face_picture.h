#pragma once

// The program's picture: a laughing green face on a transparent ground, 16 x 16 in the
// 16 VGA colours, as XPM rows ("." dark green, "g" green, "k" black, "r" red, " " clear).
namespace gomoku {

// clang-format off
inline constexpr const char* FaceXpm[] = {
    "16 16 5 1",
    "  c None",
    ". c #008000",
    "g c #00FF00",
    "k c #000000",
    "r c #FF0000",
    "     ......     ",
    "   ..gggggg..   ",
    "  .gggggggggg.  ",
    " .gggggggggggg. ",
    " .ggkkggggkkgg. ",
    ".ggkggkggkggkgg.",
    ".gggggggggggggg.",
    ".gggggggggggggg.",
    ".gkkkkkkkkkkkkg.",
    ".ggkrrrrrrrrkgg.",
    " .gkrrrrrrrrkg. ",
    " .ggkrrrrrrkgg. ",
    "  .ggkkkkkkgg.  ",
    "   ..gggggg..   ",
    "     ......     ",
    "                ",
};
// clang-format on

}  // namespace gomoku
