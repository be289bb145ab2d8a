/*
 * Builds one mixer channel strip: fifteen StsCont controls set up from a fixed row table, a level
 * meter, and a category slot that only displays text. The background is cut from the page picture
 * the first time it is needed, at this strip's channel offset, and then cached, so each paint just
 * draws it. Words given to stsContChanged are queued and announced with a change message; a
 * listener reads them through getEventQueue.
 */
#include "pages/Mixer_Channel.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/EditorColours.h"

namespace
{
    // The strip's geometry, in its own namespace: the sources are compiled in batches.
    namespace MixerChannelLayout
    {
        // One control's setup, passed field by field to StsCont::setup: its label, bounds in strip
        // coordinates, value range and StsCont type.
        struct ControlRow
        {
            const char* name;
            // Rows with x of -100 lie left of the strip, outside its 58-pixel width.
            int x, y, w, h, minimum, maximum, type;
        };

        // Slot k is both the control's id and the parameter ch * 16 + k. The FX boxes range over
        // their parameters' whole range, so a chain above 2048 or none (0) shows as it is.
        const ControlRow rows[Mixer_Channel::numControls] =
        {
            { "Insert",   2,    2, 54,  26,   0, 8192, StsCont::typeValueDisplay },
            { "",        12,   40, 34,  11,   0,    1, StsCont::typeListButton },
            { "",        36,   64, 14,   8,   0,    1, StsCont::typeSmallSwitchBelow },
            { "Aux 1",    2,   82, 54,  26,   0, 8192, StsCont::typeValueDisplay },
            { "",         2,  110, 54,  60,   0,  100, StsCont::typeKnob },
            { "",        12,  170, 34,  11,   0,    1, StsCont::typeListButton },
            { "Aux 2",    2,  190, 54,  26,   0, 8192, StsCont::typeValueDisplay },
            { "",         2,  218, 54,  60,   0,  120, StsCont::typeKnob },
            { "",        12,  278, 34,  11,   0,    1, StsCont::typeListButton },
            { "Pan",      2,  294, 54,  76, -64,   64, StsCont::typeKnob },
            { "",        18,  384, 40, 180, -96,   24, StsCont::typeSlider },
            { "",      -100, -100, 10,  10,   0, 2560, StsCont::typeValueBox },
            { "",      -100,  348, 30,  14,   0,    1, StsCont::typeSmallSwitch },
            { "",      -100,  368, 30,  14,   0,    1, StsCont::typeSmallSwitch },
            { "",      -100, -100, 10,  10,   0,   31, StsCont::typeValueBox },
        };

        // The program's category, below the level slider.
        const juce::Rectangle<int> categoryBounds { 0, 565, Mixer_Channel::stripWidth, 18 };
    }
}

Mixer_Channel::Mixer_Channel (VendraAudioProcessor& p, int channelIndex, std::function<const juce::Image&()> pagePictureSource)
    : plugin (p), channel (channelIndex), pagePicture (std::move (pagePictureSource)),
      categorySlot (NameSlot::smallSlot, channelIndex)
{
    using namespace MixerChannelLayout;

    setOpaque (true);

    // The meter takes its own default bounds; the row table does not place it.
    meter.setDefaultBounds();
    addAndMakeVisible (meter);

    // Slot k takes row k, so the table order is also the control id order.
    for (int k = 0; k < numControls; ++k)
    {
        const auto& r = rows[k];
        auto* c = controls.add (new StsCont (&plugin.getEngine().getPictures()));
        c->setup (k, r.name, r.x, r.y, r.w, r.h, r.minimum, r.maximum, r.type);

        // Every slot but the last (slot 14) gets the light name colour, and any list button among
        // them gets the PRG/PRE/POST texts.
        if (k < numControls - 1)
        {
            c->setNameColour (EditorColours::textLight);

            if (r.type == StsCont::typeListButton)
                c->setListItems (switchTexts());
        }

        // Controls are added without being made visible.
        addChildComponent (c);
    }

    // The category only shows; a click on it asks for nothing.
    categorySlot.setBounds (categoryBounds);
    categorySlot.setInterceptsMouseClicks (false, false);
    categorySlot.setShortText ({});
    addAndMakeVisible (categorySlot);
}

Mixer_Channel::~Mixer_Channel()
{
    // Detaches every child before the members holding the meter, the category slot and the
    // controls are destroyed.
    removeAllChildren();
}

const juce::StringArray& Mixer_Channel::switchTexts()
{
    // One static array, built on the first call, serves every strip.
    static const juce::StringArray texts { "PRG", "PRE", "POST" };
    return texts;
}

void Mixer_Channel::placeAt (int x)
{
    // Only x varies; y is always stripTop, the mixer button row's height.
    setBounds (x, stripTop, stripWidth, stripHeight);
}

const juce::Image& Mixer_Channel::getBackground()
{
    // Built once and kept, so a later change to the page picture does not reach this strip.
    if (background.isNull())
    {
        // A cleared RGB image, so without a page picture the strip stays black.
        background = juce::Image (juce::Image::RGB, stripWidth, stripHeight, true);
        juce::Graphics g (background);

        // The source steps by stripPitch per channel: channel 3 reads x = 183, y = stripTop, 58 x
        // 582, which skips 3 pixels between neighbouring strips.
        if (pagePicture != nullptr)
            g.drawImage (pagePicture(), 0, 0, stripWidth, stripHeight, stripPitch * channel, stripTop, stripWidth, stripHeight);
    }

    return background;
}

void Mixer_Channel::paint (juce::Graphics& g)
{
    // The full-size background covers the strip, which setOpaque (true) needs.
    g.drawImageAt (getBackground(), 0, 0);
}

void Mixer_Channel::resized()
{
}

void Mixer_Channel::stsContChanged (StsCont*, juce::int64 word)
{
    // The word is queued before the change message, so a listener reading getEventQueue in its
    // callback finds it.
    eventQueue.post (word);
    sendChangeMessage();
}
