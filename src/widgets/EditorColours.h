#pragma once

#include <juce_core/juce_core.h>

/** The colours that several parts of the editor paint with, named once (0xAARRGGBB). */
namespace EditorColours
{
    // backgrounds
    inline constexpr juce::uint32 pageBackground        = 0xff191919;   // pages, choosers and dialogs
    inline constexpr juce::uint32 programPageBackground = 0xff131313;
    inline constexpr juce::uint32 keyboardBackground    = 0xff111111;
    inline constexpr juce::uint32 panelFill             = 0xff161616;
    inline constexpr juce::uint32 libraryBackground     = 0xff373535;
    inline constexpr juce::uint32 libraryRule           = 0xff0a0a0a;   // the line under the library's bars
    inline constexpr juce::uint32 keyPlayerBackground   = 0x000a0a0a;
    inline constexpr juce::uint32 textFieldBackground   = 0xff101214;
    inline constexpr juce::uint32 shade                 = 0x66000000;   // darkens what lies below

    // text, from dim to bright
    inline constexpr juce::uint32 textFaint             = 0xff8a8a8a;
    inline constexpr juce::uint32 textDim               = 0xffaaaaaa;
    inline constexpr juce::uint32 textMuted             = 0xffbbbbbb;
    inline constexpr juce::uint32 textSoft              = 0xffcccccc;
    inline constexpr juce::uint32 textLight             = 0xffdddddd;
    inline constexpr juce::uint32 textBright            = 0xffeeeeee;
    inline constexpr juce::uint32 dialogText            = 0xfff3f3f3;

    // lines and panels
    inline constexpr juce::uint32 mixerLines            = 0xff5b5b5b;
    inline constexpr juce::uint32 panelTitleBand        = 0xffa8a8a8;
    inline constexpr juce::uint32 panelOutline          = 0xffb1b1b1;
    inline constexpr juce::uint32 scrollTrack           = 0x50323030;
    inline constexpr juce::uint32 scrollTrackOutline    = 0x5a4b4f57;
    inline constexpr juce::uint32 selectionFill         = 0x22606060;

    // controls and buttons
    inline constexpr juce::uint32 controlName           = 0xddffffff;
    inline constexpr juce::uint32 controlValue          = 0xfffcfcfc;
    inline constexpr juce::uint32 controlValueDim       = 0xffdadada;
    inline constexpr juce::uint32 buttonBody            = 0xff292929;
    inline constexpr juce::uint32 buttonUnlit           = 0xff7e7e7e;
    inline constexpr juce::uint32 buttonLit             = 0xff0063e8;
    inline constexpr juce::uint32 highlight             = 0xff71adff;   // a toggled button's text, a focused field's outline
}
