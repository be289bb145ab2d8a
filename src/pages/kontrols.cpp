#include "pages/kontrols.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/ArialFont.h"
#include "model/EditorEvent.h"
#include "model/EngineParameter.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // x of each column's fader, knob and switch; columns 1-4 lie left of the page.
    constexpr int faderX[kontrols::numColumns]  = { -930, -864, -798, -732, 70, 136, 202, 268, 334 };
    constexpr int knobX[kontrols::numColumns]   = { -944, -878, -812, -746, 56, 122, 188, 254, 320 };
    constexpr int switchX[kontrols::numColumns] = { -932, -866, -800, -734, 68, 134, 200, 266, 332 };
    const char* const switchCaptions[kontrols::numColumns] = { "1", "2", "3", "4", "1", "2", "3", "4", "5" };

    constexpr int miniatureRowY[] = { 362, 458, 554, 646 };
}

//==============================================================================
kontrols::kontrols (VendraAudioProcessor& p)
    : PageComponent ({ -2000, -2000 }), plugin (p)
{
    addChildComponent (pitchWheel);
    addChildComponent (modWheel);
    pitchWheel.addChangeListener (this);
    modWheel.addChangeListener (this);

    const auto& controls = getEngine().getParameterMap().getControlsList();

    auto makeControl = [&] (juce::OwnedArray<StsCont>& list, int entry, int x, int y, int w, int h, int type)
    {
        auto* c = list.add (new StsCont (&getEngine().getPictures()));
        c->setup (controls[(size_t) entry], {}, x, y, w, h, 0, 127, type);
        placements[entry] = { x, y, w, h };
        return c;
    };

    for (int col = 0; col < numColumns; ++col)
    {
        makeControl (faders, col, faderX[col], 106, 40, 178, StsCont::typeSlider);
        makeControl (knobs, numColumns + col, knobX[col], 46, 66, 60, StsCont::typeKnob);
        makeControl (switches, 2 * numColumns + col, switchX[col], 284, 40, 30, StsCont::typeToggleButton)
            ->setCaption (switchCaptions[col]);
    }

    capLeft = EmbeddedPictures::load (PictureNames::kontrolsCapLeft);
    capRight = EmbeddedPictures::load (PictureNames::kontrolsCapRight);
    buildBackground();

    // The faders still stand at their places on the background picture.
    for (auto* f : faders)
        f->renderBackground (background);

    statusLabel.setStyledText ({}, "Arial", 12.0f, juce::Colour (EditorColours::textMuted));
    statusLabel.setBounds (754, 212, 200, 14);
    addAndMakeVisible (statusLabel);

    for (auto* list : { &faders, &knobs, &switches })
    {
        for (auto* c : *list)
        {
            addAndMakeVisible (c);
            c->addListener (this);
            c->setHoverReporting (true);
        }
    }

    bindControls (selected);

    for (int b = 0; b < numChannels; ++b)
    {
        auto* button = channelButtons.add (new StsBut (juce::String (b + 1), 0, 0, false, 12.0f, 30));
        button->placeButton (58 * (b % 4), 40 * (b / 4), 50, 36);
        button->addListener (this);
        addAndMakeVisible (button);

        auto* mini = miniatures.add (new ChannelCntrClass (b));
        mini->addChangeListener (this);
        addAndMakeVisible (mini);
    }
}

kontrols::~kontrols()
{
    for (auto* mini : miniatures)
        mini->removeChangeListener (this);

    pitchWheel.removeChangeListener (this);
    modWheel.removeChangeListener (this);
}

MidiCntrState& kontrols::getEngine() const noexcept
{
    return plugin.getEngine();
}

int kontrols::parameterFor (int entry, int channel) const noexcept
{
    const auto& controls = getEngine().getParameterMap().getControlsList();
    return juce::isPositiveAndBelow (entry, (int) numControls)
               ? controls[(size_t) entry] + channel * EngineParameter::numControllers : -1;
}

StsCont* kontrols::controlForEntry (int entry) const noexcept
{
    if (entry < numColumns)         return faders[entry];
    if (entry < 2 * numColumns)     return knobs[entry - numColumns];

    return switches[entry - 2 * numColumns];
}

//==============================================================================
void kontrols::bindControls (int channel)
{
    const auto& map = getEngine().getParameterMap();

    for (int entry = 0; entry < numControls; ++entry)
    {
        const auto p = parameterFor (entry, channel);
        controlForEntry (entry)->setEventAddress (p, map.getGroup (p), channel);
    }
}

juce::String kontrols::getControllerText (int parameter, int value) const
{
    if (value < 0)
        return notSetText;

    return getEngine().getModel().getValueText (getEngine().getParameterMap().getFormatId (parameter), value);
}

void kontrols::selectChannel (int channel)
{
    if (! juce::isPositiveAndBelow (channel, (int) numChannels))
        return;

    channelButtons[selected]->setToggleState (false);
    channelButtons[channel]->setToggleState (true);
    selected = channel;

    bindControls (channel);

    const auto& map = getEngine().getParameterMap();

    for (int entry = 0; entry < numControls; ++entry)
    {
        const auto p = parameterFor (entry, channel);
        const auto value = map.getValue (p);
        controlForEntry (entry)->setValueAndText (value, value < 0 ? juce::String (notSetText) : juce::String (value));
    }

    const auto* mini = miniatures[channel];
    pitchWheel.setValue (juce::jlimit (0, 127, mini->getPitchValue()), false);
    modWheel.setValue (juce::jlimit (0, 127, mini->getModValue()), false);
}

void kontrols::setPageBounds (int x, int y, int w, int h)
{
    x0 = (w - backgroundWidth) / 2;
    y0 = 20;
    pageW = w;
    pageH = h;

    for (int entry = 0; entry < numControls; ++entry)
    {
        const auto& pl = placements[entry];
        const auto s = pageScale;
        controlForEntry (entry)->setBounds ((int) ((float) (x0 + pl.x) * s), (int) ((float) (y0 + pl.y) * s),
                                            (int) ((float) pl.w * s), (int) ((float) pl.h * s));
    }

    for (int b = 0; b < numChannels; ++b)
        channelButtons[b]->setBounds (x0 + 560 + 58 * (b % 4), y0 + 60 + 40 * (b / 4), 50, 36);

    setBounds (x, y, w, h);

    pitchWheel.setBaseBounds (x0 - 100, y0 + 90, 33, 130);
    pitchWheel.setScale (pageScale);
    modWheel.setBaseBounds (x0 - 150, y0 + 90, 33, 130);
    modWheel.setScale (pageScale);

    for (int c = 0; c < numChannels; ++c)
        miniatures[c]->setScale (pageScale, x0 + 239 * (c % 4), y0 + miniatureRowY[c / 4]);

    statusLabel.setBounds (x0 + 754, 220, 160, 24);
}

void kontrols::show()
{
    showInPlace();
}

void kontrols::hide()
{
    park();
}

//==============================================================================
void kontrols::updateControlFromParameter (int parameter, int value)
{
    const auto& map = getEngine().getParameterMap();
    const auto c = map.getChannel (parameter);

    if (c == selected)
    {
        for (int entry = 0; entry < numControls; ++entry)
        {
            auto* control = controlForEntry (entry);

            if (control->getId() != parameter)
                continue;

            control->setValueAndText (value, getControllerText (parameter, value));

            if (entry < numColumns)
                miniatures[c]->setIndicatorValue (entry, value);
        }

        return;
    }

    for (int k = 0; k < numColumns; ++k)
    {
        if (parameter == parameterFor (k, c))
        {
            miniatures[c]->setIndicatorValue (k, value);
            return;
        }
    }
}

void kontrols::refreshAllControls()
{
    const auto& map = getEngine().getParameterMap();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        for (int entry = 0; entry < numControls; ++entry)
        {
            const auto p = parameterFor (entry, channel);
            updateControlFromParameter (p, map.getValue (p));
        }
    }
}

void kontrols::showModWheel (int channel, int value)
{
    if (! juce::isPositiveAndBelow (channel, (int) numChannels))
        return;

    if (channel == selected)
        modWheel.setValue (value, false);

    miniatures[channel]->setModValue (value);
}

void kontrols::showPitchWheel (int channel, int value)
{
    if (! juce::isPositiveAndBelow (channel, (int) numChannels))
        return;

    if (channel == selected)
        pitchWheel.setValue (value, false);

    miniatures[channel]->setPitchValue (value);
}

void kontrols::showParameterName (int parameter)
{
    auto text = getEngine().getParameterName (parameter);

    if (text.isEmpty())
        text = "MIDI " + juce::String (parameter);

    statusLabel.setText (text);
}

//==============================================================================
void kontrols::stsContChanged (StsCont*, juce::int64 word)
{
    handleEventWord (word);
}

void kontrols::handleEventWord (juce::int64 word)
{
    const auto id = EditorEvent::getId (word);
    const auto value = EditorEvent::getValue (word);

    switch (EditorEvent::getCode (word))
    {
        case EditorEvent::valueDragged:
        case EditorEvent::switchToggled:
            if (EditorEvent::getChannel (word) == selected)
                updateControlFromParameter (id, value);

            plugin.setParameterFromEditor (id, value);
            break;

        case EditorEvent::mouseEntered:
            showParameterName (id);
            break;

        case EditorEvent::mouseExited:
            statusLabel.setText ({});
            break;

        // A wheel notch over a control changes nothing.
        default:
            break;
    }
}

void kontrols::stsButtonClicked (StsBut* button, int)
{
    const auto index = channelButtons.indexOf (button);

    if (index >= 0)
        selectChannel (index);
}

void kontrols::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& engine = getEngine();

    if (source == &pitchWheel)
    {
        const auto bend = pitchWheel.getValue() << 7;
        engine.sendPitchBendToInstrument (selected + 1, bend, false);
        engine.sendHostPitchBend (selected + 1, bend);
        engine.postStatusWord ((0xE0u << 24) | ((juce::uint32) selected << 16) | (juce::uint32) bend);
        return;
    }

    if (source == &modWheel)
    {
        const auto v = modWheel.getValue();
        engine.getPortControl().sendModWheel (selected + 1, v);
        engine.sendHostModWheel (selected + 1, v);
        engine.postStatusWord ((0xB0u << 24) | ((juce::uint32) selected << 16) | (1u << 8) | (juce::uint32) v);
        return;
    }

    for (int i = 0; i < miniatures.size(); ++i)
    {
        if (source == miniatures[i])
        {
            selectChannel (i);
            return;
        }
    }
}

//==============================================================================
void kontrols::buildBackground()
{
    background = juce::Image (juce::Image::ARGB, backgroundWidth, backgroundHeight, true);
    backgroundScale = pageScale;

    juce::Graphics g (background);
    getEngine().getFeelAndLook().drawBackground (g, 0, 0, backgroundWidth, backgroundHeight, 0xff000000);

    g.setColour (juce::Colour (0xffc0c0c0));
    g.setFont (getArialFont (12.0f, juce::Font::bold));
    g.drawText ("Channels:", 560, 40, 90, 14, juce::Justification::centredLeft, false);

    drawControlPanel (g, "CONTROL");
}

void kontrols::drawControlPanel (juce::Graphics& g, const juce::String& title)
{
    const juce::Rectangle<int> left (42, 20, 12, 26), right (390, 20, 12, 26);

    if (g.getClipBounds().intersects (left))
        g.drawImageAt (capLeft, left.getX(), left.getY());

    if (g.getClipBounds().intersects (right))
        g.drawImageAt (capRight, right.getX(), right.getY());

    g.setColour (juce::Colour (EditorColours::panelTitleBand));
    g.fillRect (54, 20, 336, 14);

    g.setColour (juce::Colour (EditorColours::panelOutline));
    g.drawRoundedRectangle (42.0f, 20.0f, 360.0f, 310.0f, 12.0f, 1.9f);

    g.setColour (juce::Colours::black);
    g.setFont (getArialFont (12.0f));
    g.drawText (title, 42, 20, 360, 14, juce::Justification::centred, true);
}

void kontrols::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (EditorColours::pageBackground));

    // The picture depends only on the scale, which never changes: built once, not per paint.
    if (backgroundScale != pageScale || ! background.isValid())
        buildBackground();

    g.drawImage (background, x0, y0, backgroundWidth, backgroundHeight, 0, 0, backgroundWidth, backgroundHeight);
}

void kontrols::resized()
{
}
