/*
 * A channel controller page: a row of faders, a row of knobs and a row of switches, bound to one
 * selected channel at a time, plus channel buttons, one miniature for each channel, and pitch and
 * mod wheels. Each control's entry number picks a base parameter from the engine's controls list,
 * and bindControls shifts it by the channel. User moves arrive as event words through
 * stsContChanged and are forwarded to the plugin; engine changes come back through
 * updateControlFromParameter, which updates either the bound control or another channel's
 * miniature. Layout is stored unscaled and applied in setPageBounds; the panel artwork is drawn
 * once into a cached background picture.
 */
#include "pages/kontrols.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/ArialFont.h"
#include "model/EditorEvent.h"
#include "model/EngineParameter.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // The page's geometry, in its own namespace: the sources are compiled in batches.
    namespace KontrolsLayout
    {
        // x of each column's fader, knob and switch; columns 1-4 lie left of the page.
        constexpr int faderX[kontrols::numColumns]  = { -930, -864, -798, -732, 70, 136, 202, 268, 334 };
        constexpr int knobX[kontrols::numColumns]   = { -944, -878, -812, -746, 56, 122, 188, 254, 320 };
        constexpr int switchX[kontrols::numColumns] = { -932, -866, -800, -734, 68, 134, 200, 266, 332 };
        // Captions restart at "1" after the fourth column, so columns 1-4 and 5-9 are numbered as
        // two separate groups.
        const char* const switchCaptions[kontrols::numColumns] = { "1", "2", "3", "4", "1", "2", "3", "4", "5" };

        constexpr int faderY = 106, faderWidth = 40, faderHeight = 178;
        constexpr int knobY = 46, knobWidth = 66, knobHeight = 60;
        constexpr int switchY = 284, switchWidth = 40, switchHeight = 30;

        // The channel buttons: four to a row, their grid's top left beside the panel.
        constexpr int buttonsPerRow = 4;
        // Button slots are buttonPitchX by buttonPitchY apart, and each button is drawn smaller
        // than its slot, leaving a gap between buttons.
        constexpr int buttonPitchX = 58, buttonPitchY = 40, buttonWidth = 50, buttonHeight = 36;
        constexpr int buttonGridX = 560, buttonGridY = 60;
        constexpr float buttonFontHeight = 12.0f;
        constexpr int buttonCornerSize = 30;
        const juce::Rectangle<int> channelsCaptionBounds { 560, 40, 90, 14 };
        constexpr float channelsCaptionFontHeight = 12.0f;

        // The wheels, left of the panel.
        const juce::Rectangle<int> pitchWheelBounds { -100, 90, 33, 130 };
        const juce::Rectangle<int> modWheelBounds   { -150, 90, 33, 130 };

        // The channel miniatures: four to a row.
        constexpr int miniaturesPerRow = 4;
        constexpr int miniaturePitchX = 239;
        // A channel's miniature row is channel / miniaturesPerRow; for example, channel 9 falls in
        // row 2 at y 554.
        constexpr int miniatureRowY[] = { 362, 458, 554, 646 };

        // The status line: first placed before the page has bounds, then beside the panel.
        constexpr float statusFontHeight = 12.0f;
        // This is used only until setPageBounds moves the line to statusX and statusY relative to
        // x0.
        const juce::Rectangle<int> statusFirstBounds { 754, 212, 200, 14 };
        constexpr int statusX = 754, statusY = 220, statusWidth = 160, statusHeight = 24;

        // This becomes y0, the top of the background picture and of every control placement.
        constexpr int pageTop = 20;

        // The control panel: its frame, title band and end caps.
        const juce::Rectangle<int> panelCapLeft { 42, 20, 12, 26 }, panelCapRight { 390, 20, 12, 26 };
        const juce::Rectangle<int> panelTitleBand { 54, 20, 336, 14 };
        const juce::Rectangle<float> panelFrame { 42.0f, 20.0f, 360.0f, 310.0f };
        constexpr float panelCornerSize = 12.0f, panelLineThickness = 1.9f;
        const juce::Rectangle<int> panelTitleBounds { 42, 20, 360, 14 };
        constexpr float panelTitleFontHeight = 12.0f;
        constexpr juce::uint32 captionColour = 0xffc0c0c0;
    }
}

//==============================================================================
kontrols::kontrols (VendraAudioProcessor& p)
    : PageComponent ({ -2000, -2000 }), plugin (p)
{
    using namespace KontrolsLayout;

    addChildComponent (pitchWheel);
    addChildComponent (modWheel);
    pitchWheel.addChangeListener (this);
    modWheel.addChangeListener (this);

    const auto& controls = getEngine().getParameterMap().getControlsList();

    // entry is an index into the controls list, whose value is the channel-0 parameter number;
    // placements keeps the unscaled box so setPageBounds can rescale it later.
    auto makeControl = [&] (juce::OwnedArray<StsCont>& list, int entry, int x, int y, int w, int h, int type)
    {
        auto* c = list.add (new StsCont (&getEngine().getPictures()));
        c->setup (controls[(size_t) entry], {}, x, y, w, h, 0, 127, type);
        placements[entry] = { x, y, w, h };
        return c;
    };

    // Entries are numbered faders first, then knobs, then switches; this numbering must match the
    // order used by controlForEntry.
    for (int col = 0; col < numColumns; ++col)
    {
        makeControl (faders, col, faderX[col], faderY, faderWidth, faderHeight, StsCont::typeSlider);
        makeControl (knobs, numColumns + col, knobX[col], knobY, knobWidth, knobHeight, StsCont::typeKnob);
        makeControl (switches, 2 * numColumns + col, switchX[col], switchY, switchWidth, switchHeight, StsCont::typeToggleButton)
            ->setCaption (switchCaptions[col]);
    }

    capLeft = EmbeddedPictures::load (PictureNames::kontrolsCapLeft);
    capRight = EmbeddedPictures::load (PictureNames::kontrolsCapRight);
    buildBackground();

    // The faders still stand at their places on the background picture.
    for (auto* f : faders)
        f->renderBackground (background);

    // The line starts empty and is filled by hover events, through showParameterName.
    statusLabel.setStyledText ({}, "Arial", statusFontHeight, juce::Colour (EditorColours::textMuted));
    statusLabel.setBounds (statusFirstBounds);
    addAndMakeVisible (statusLabel);

    for (auto* list : { &faders, &knobs, &switches })
    {
        for (auto* c : *list)
        {
            addAndMakeVisible (c);
            c->addListener (this);
            // Hover reporting makes the controls send the mouseEntered and mouseExited words that
            // handleEventWord uses for the status line.
            c->setHoverReporting (true);
        }
    }

    // This gives every control its parameter address for the starting channel before any value is
    // shown.
    bindControls (selected);

    for (int b = 0; b < numChannels; ++b)
    {
        // The caption is the channel number counted from 1; placeButton stores the position inside
        // the grid, and setPageBounds adds the grid origin.
        auto* button = channelButtons.add (new StsBut (juce::String (b + 1), 0, 0, false, buttonFontHeight, buttonCornerSize));
        button->placeButton (buttonPitchX * (b % buttonsPerRow), buttonPitchY * (b / buttonsPerRow), buttonWidth, buttonHeight);
        button->addListener (this);
        addAndMakeVisible (button);

        // Each miniature is built with its channel index, and a click on it reaches
        // changeListenerCallback, which selects that channel.
        auto* mini = miniatures.add (new ChannelCntrClass (b));
        mini->addChangeListener (this);
        addAndMakeVisible (mini);
    }
}

kontrols::~kontrols()
{
    // Only the miniatures and wheels had this page added as a change listener, so only they are
    // detached here.
    for (auto* mini : miniatures)
        mini->removeChangeListener (this);

    pitchWheel.removeChangeListener (this);
    modWheel.removeChangeListener (this);
}

MidiCntrState& kontrols::getEngine() const noexcept
{
    return plugin.getEngine();
}

// The result is the base parameter plus one block of numControllers for each channel; for example,
// a base of 7 on channel 2 gives 7 + 2 * numControllers. An entry outside 0..numControls-1 gives
// -1.
int kontrols::parameterFor (int entry, int channel) const noexcept
{
    const auto& controls = getEngine().getParameterMap().getControlsList();
    return juce::isPositiveAndBelow (entry, (int) numControls)
               ? controls[(size_t) entry] + channel * EngineParameter::numControllers : -1;
}

StsCont* kontrols::controlForEntry (int entry) const noexcept
{
    // Subtracting the row's starting entry gives the index within that row: entry numColumns + 3
    // is knobs[3], and entry 2 * numColumns is switches[0].
    if (entry < numColumns)         return faders[entry];
    if (entry < 2 * numColumns)     return knobs[entry - numColumns];

    return switches[entry - 2 * numColumns];
}

//==============================================================================
void kontrols::bindControls (int channel)
{
    // Each control's id becomes the channel's parameter, which updateControlFromParameter later
    // matches; the group is looked up from the map for that parameter.
    const auto& map = getEngine().getParameterMap();

    for (int entry = 0; entry < numControls; ++entry)
    {
        const auto p = parameterFor (entry, channel);
        controlForEntry (entry)->setEventAddress (p, map.getGroup (p), channel);
    }
}

juce::String kontrols::getControllerText (int parameter, int value) const
{
    // A negative value means the engine holds no value for the parameter, so the not-set text is
    // shown instead of a formatted one.
    if (value < 0)
        return notSetText;

    return getEngine().getModel().getValueText (getEngine().getParameterMap().getFormatId (parameter), value);
}

void kontrols::selectChannel (int channel)
{
    // An out-of-range channel is ignored, leaving the selection and bindings unchanged.
    if (! juce::isPositiveAndBelow (channel, (int) numChannels))
        return;

    // The old button is cleared before the new one is set, so reselecting the same channel still
    // leaves it toggled on.
    channelButtons[selected]->setToggleState (false);
    channelButtons[channel]->setToggleState (true);
    selected = channel;

    bindControls (channel);

    const auto& map = getEngine().getParameterMap();

    for (int entry = 0; entry < numControls; ++entry)
    {
        const auto p = parameterFor (entry, channel);
        const auto value = map.getValue (p);
        // Values are shown as plain numbers here; later engine updates use the parameter's format
        // instead.
        controlForEntry (entry)->setValueAndText (value, value < 0 ? juce::String (notSetText) : juce::String (value));
    }

    const auto* mini = miniatures[channel];
    // The page's wheels take the values the miniature last stored, clamped to 0-127.
    pitchWheel.setValue (juce::jlimit (0, 127, mini->getPitchValue()), false);
    modWheel.setValue (juce::jlimit (0, 127, mini->getModValue()), false);
}

void kontrols::setPageBounds (int x, int y, int w, int h)
{
    using namespace KontrolsLayout;

    // This centres the background horizontally; for example, a page 200 pixels wider than
    // backgroundWidth gives x0 = 100.
    x0 = (w - backgroundWidth) / 2;
    y0 = pageTop;
    pageW = w;
    pageH = h;

    for (int entry = 0; entry < numControls; ++entry)
    {
        const auto& pl = placements[entry];
        const auto s = pageScale;
        // The page offset is added before scaling, so the whole layout, including x0 and y0, is
        // multiplied by pageScale.
        controlForEntry (entry)->setBounds ((int) ((float) (x0 + pl.x) * s), (int) ((float) (y0 + pl.y) * s),
                                            (int) ((float) pl.w * s), (int) ((float) pl.h * s));
    }

    // Channel buttons and the status line are placed unscaled, relative to x0 and y0.
    for (int b = 0; b < numChannels; ++b)
        channelButtons[b]->setBounds (x0 + buttonGridX + buttonPitchX * (b % buttonsPerRow),
                                      y0 + buttonGridY + buttonPitchY * (b / buttonsPerRow), buttonWidth, buttonHeight);

    setBounds (x, y, w, h);

    // The wheels get unscaled base bounds and then the scale, which they apply themselves.
    pitchWheel.setBaseBounds (x0 + pitchWheelBounds.getX(), y0 + pitchWheelBounds.getY(),
                              pitchWheelBounds.getWidth(), pitchWheelBounds.getHeight());
    pitchWheel.setScale (pageScale);
    modWheel.setBaseBounds (x0 + modWheelBounds.getX(), y0 + modWheelBounds.getY(),
                            modWheelBounds.getWidth(), modWheelBounds.getHeight());
    modWheel.setScale (pageScale);

    for (int c = 0; c < numChannels; ++c)
        miniatures[c]->setScale (pageScale, x0 + miniaturePitchX * (c % miniaturesPerRow), y0 + miniatureRowY[c / miniaturesPerRow]);

    statusLabel.setBounds (x0 + statusX, statusY, statusWidth, statusHeight);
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
    // The map gives the channel a parameter belongs to; the selected channel updates its live
    // controls, and any other channel only updates its miniature.
    const auto c = map.getChannel (parameter);

    if (c == selected)
    {
        for (int entry = 0; entry < numControls; ++entry)
        {
            auto* control = controlForEntry (entry);

            // The ids were set by bindControls, so only controls bound to this exact parameter are
            // updated.
            if (control->getId() != parameter)
                continue;

            control->setValueAndText (value, getControllerText (parameter, value));

            // Only fader entries have an indicator on the miniature, so knob and switch values are
            // not mirrored there.
            if (entry < numColumns)
                miniatures[c]->setIndicatorValue (entry, value);
        }

        return;
    }

    // For a channel that is not selected, only the fader parameters are compared; knob and switch
    // changes on other channels leave nothing visible to update.
    for (int k = 0; k < numColumns; ++k)
    {
        if (parameter == parameterFor (k, c))
        {
            miniatures[c]->setIndicatorValue (k, value);
            return;
        }
    }
}

// Every channel's values are pushed through the same path as live updates, so controls and all
// miniatures are brought back in step with the map.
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

    // The page wheel shows only the selected channel, while the miniature always stores the value
    // so that selectChannel can restore it later.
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

    // Parameters without a name are shown by their number, such as "MIDI 74".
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
            // A move on a control that is still bound to an earlier channel does not redraw the
            // current controls, but it is still sent to the plugin.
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
    // indexOf gives -1 for a button that is not a channel button, so such clicks are ignored.
    const auto index = channelButtons.indexOf (button);

    if (index >= 0)
        selectChannel (index);
}

void kontrols::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& engine = getEngine();

    if (source == &pitchWheel)
    {
        // The 0-127 wheel value is shifted up by 7 bits to give a 14-bit bend; for example, 64
        // becomes 8192, the centre. Channels are sent counted from 1.
        const auto bend = pitchWheel.getValue() << 7;
        engine.sendPitchBendToInstrument (selected + 1, bend, false);
        engine.sendHostPitchBend (selected + 1, bend);
        // The status word packs the MIDI pitch-bend status in the top byte, the channel counted
        // from 0 in the next byte, and the bend in the low 16 bits; for example, channel 0 at 64
        // gives 0xE0002000.
        engine.postStatusWord ((0xE0u << 24) | ((juce::uint32) selected << 16) | (juce::uint32) bend);
        return;
    }

    if (source == &modWheel)
    {
        const auto v = modWheel.getValue();
        engine.getPortControl().sendModWheel (selected + 1, v);
        engine.sendHostModWheel (selected + 1, v);
        // This is the same layout with the control-change status, controller 1 in bits 8-15 and
        // the value in the low byte.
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
    using namespace KontrolsLayout;

    // opaque: the painted background covers all of it, and an opaque picture is laid by copying
    background = getEngine().getFeelAndLook().makeBackground (backgroundWidth, backgroundHeight, 0xff000000);
    // Storing the scale lets paint detect a change of scale and rebuild the picture.
    backgroundScale = pageScale;

    juce::Graphics g (background);

    g.setColour (juce::Colour (captionColour));
    g.setFont (getArialFont (channelsCaptionFontHeight, juce::Font::bold));
    g.drawText ("Channels:", channelsCaptionBounds, juce::Justification::centredLeft, false);

    // The panel and caption are drawn into the picture once, so paint only copies the image.
    drawControlPanel (g, "CONTROL");
}

void kontrols::drawControlPanel (juce::Graphics& g, const juce::String& title)
{
    using namespace KontrolsLayout;

    const auto left = panelCapLeft, right = panelCapRight;

    // On a freshly built picture the clip covers the whole image, so both caps are drawn.
    if (g.getClipBounds().intersects (left))
        g.drawImageAt (capLeft, left.getX(), left.getY());

    if (g.getClipBounds().intersects (right))
        g.drawImageAt (capRight, right.getX(), right.getY());

    g.setColour (juce::Colour (EditorColours::panelTitleBand));
    g.fillRect (panelTitleBand);

    g.setColour (juce::Colour (EditorColours::panelOutline));
    g.drawRoundedRectangle (panelFrame, panelCornerSize, panelLineThickness);

    g.setColour (juce::Colours::black);
    g.setFont (getArialFont (panelTitleFontHeight));
    g.drawText (title, panelTitleBounds, juce::Justification::centred, true);
}

void kontrols::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (EditorColours::pageBackground));

    // The picture depends only on the scale, which never changes: built once, not per paint.
    if (backgroundScale != pageScale || ! background.isValid())
        buildBackground();

    // The picture is copied at its unscaled size at x0 and y0.
    g.drawImage (background, x0, y0, backgroundWidth, backgroundHeight, 0, 0, backgroundWidth, backgroundHeight);
}

// Layout is done in setPageBounds, which sets the page's bounds after placing the children.
void kontrols::resized()
{
}
