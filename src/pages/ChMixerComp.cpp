/*
 * Builds the mixer page: a channel button row and 16 strips, whose bound controls get event
 * addresses and report to this page. A control change comes in through stsContChanged, is shown
 * back through updateControlFromParameter and is then passed to the plug-in. Engine values come in
 * through updateControlFromParameter too; the program slot goes to updateProgramSlot instead,
 * which sets the button texts and the category and then re-reads the channel's other controls.
 * FX-box clicks and changes become queued event words, and listeners learn of them through a
 * change message. The page picture holding every strip frame is drawn lazily, when a strip first
 * asks for it.
 */
#include "pages/ChMixerComp.h"
#include "model/CategoryNames.h"
#include "model/EngineParameter.h"
#include "plugin/PageCodes.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/ArialFont.h"
#include "model/EditorEvent.h"
#include "widgets/EditorColours.h"
#include "widgets/PictureMemory.h"

namespace
{
    // Slots 0-13 have controls that set their parameters; the program bank (14) is never shown.
    constexpr int boundControls = EngineParameter::programBankSlot;
    // Byte of a channel's program record that holds its category, shown in the strip's category
    // slot.
    constexpr int categoryByte = 30;

    // The page's geometry, in its own namespace: the sources are compiled in batches.
    namespace ChMixerLayout
    {
        // The frame every strip shares, drawn once into the page picture.
        constexpr float panelCornerSize = 4.0f;
        // Strip-local boxes outlined inside each strip's rounded frame by buildStripPanel.
        const juce::Rectangle<int> panelBoxes[] =
        {
            { 0,   0, Mixer_Channel::stripWidth,  56 },   // insert and output
            { 0,  78, Mixer_Channel::stripWidth, 108 },   // aux 1
            { 0, 185, Mixer_Channel::stripWidth, 108 },   // aux 2
            { 0, 292, Mixer_Channel::stripWidth,  83 },   // pan
        };
        constexpr float panelFontHeight = 11.0f;
        const juce::Rectangle<int> outputLabelBounds { 12, 26, 34, 16 };
        const juce::Rectangle<int> allocLabelBounds  {  2, 61, 34, 16 };

        // The shade laid over the whole page picture.
        constexpr juce::uint32 shadeTopColour = 0x1ac3c3c3, shadeBottomColour = 0x68030403;
        const juce::Point<float> shadeStart { 40.0f, 232.0f }, shadeEnd { 1168.0f, 616.0f };
        const juce::Rectangle<int> shadeBounds { 0, 0, 976, 626 };

        // Width the strips and the button row are centred in.
        constexpr int centredWidth = 974;
    }

    // True for the three chain slots (insert, aux 1, aux 2); only these send clicks and page
    // requests on to the main component.
    bool isFxSlot (int slot) noexcept
    {
        return slot == EngineParameter::insertChainSlot || slot == EngineParameter::aux1ChainSlot || slot == EngineParameter::aux2ChainSlot;
    }
}

//==============================================================================
ChMixerComp::ChMixerComp (VendraAudioProcessor& p)
    : PageComponent ({ -4000, 50 }), plugin (p)
{
    buildStrips();
    setSize (pageWidth, pageHeight);
}

ChMixerComp::~ChMixerComp()
{
    // Listeners come off the button slots before the children are removed, so no slot keeps
    // calling this page.
    for (int i = 0; i < channelButtons->getNumSlots(); ++i)
        channelButtons->getSlot (i)->removeChangeListener (this);

    removeAllChildren();
}

MidiCntrState& ChMixerComp::getEngine() const noexcept
{
    return plugin.getEngine();
}

//==============================================================================
juce::Image ChMixerComp::buildStripPanel() const
{
    using namespace ChMixerLayout;

    // The image is w*s by h*s pixels and the transform lets all drawing below use unscaled strip
    // units; with scale 1 a 56-high box covers 56 pixels.
    const auto s = scale;
    const auto w = (float) Mixer_Channel::stripWidth, h = (float) Mixer_Channel::stripHeight;
    juce::Image panel (juce::Image::ARGB, (int) (w * s), (int) (h * s), true);
    juce::Graphics g (panel);
    g.addTransform (juce::AffineTransform::scale (s));

    g.setColour (juce::Colour (EditorColours::mixerLines));
    g.drawRoundedRectangle (0.0f, 0.0f, w, h, panelCornerSize, 1.0f);

    for (const auto& box : panelBoxes)
        g.drawRect (box, 1);

    g.setColour (juce::Colour (EditorColours::textMuted));
    g.setFont (getArialFont (panelFontHeight));
    g.drawText ("Output", outputLabelBounds, juce::Justification::centred, false);
    g.drawText ("Alloc.", allocLabelBounds, juce::Justification::centred, false);

    return panel;
}

// Strips reach this through the lambda given in buildStrips, so whichever strip paints first
// triggers the build.
const juce::Image& ChMixerComp::getPagePicture()
{
    // drawn when a strip is first painted: while the splash covers the page nothing needs it
    if (pagePicture.isNull())
        buildLabelColumn();

    return pagePicture;
}

void ChMixerComp::buildLabelColumn()
{
    using namespace ChMixerLayout;

    // The frame is drawn once and stamped 16 times, stripPitch apart; channel 3, for example,
    // lands at x = 3 * stripPitch, y = stripTop. The shade is then laid over the whole picture.
    const auto panel = buildStripPanel();

    pagePicture = PictureMemory::make (juce::Image::ARGB, pictureWidth, pictureHeight, true);
    juce::Graphics g (pagePicture);
    getEngine().getFeelAndLook().drawBackground (g, 0, 0, pictureWidth, pictureHeight, 0x44000000);

    for (int i = 0; i < numChannels; ++i)
        g.drawImageAt (panel, Mixer_Channel::stripPitch * i, Mixer_Channel::stripTop);

    g.setGradientFill (juce::ColourGradient (juce::Colour (shadeTopColour), shadeStart,
                                             juce::Colour (shadeBottomColour), shadeEnd, false));
    g.fillRect (shadeBounds);
}

void ChMixerComp::buildStrips()
{
    // The button row must exist first, because the loop below attaches this page to each of its
    // slots.
    channelButtons = std::make_unique<MixButt>();
    addAndMakeVisible (*channelButtons);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        // Each strip gets a callback rather than the picture, so the picture is built only on
        // first use. The captured page owns the strips, so it outlives them.
        auto* strip = strips.add (new Mixer_Channel (plugin, ch, [this]() -> const juce::Image& { return getPagePicture(); }));
        addAndMakeVisible (strip);
        channelButtons->getSlot (ch)->addChangeListener (this);
    }

    // At most programBankSlot controls are bound, fewer if strip 0 has fewer. Strip 0's count is
    // used for every strip.
    numBound = juce::jmin (boundControls, strips[0]->getNumControls());
    const auto& map = getEngine().getParameterMap();

    for (auto* strip : strips)
    {
        for (int k = 0; k < numBound; ++k)
        {
            auto* c = strip->getControl (k);
            const auto parameter = EngineParameter::channelParameter (strip->getChannel(), k);
            c->addListener (this);
            // The address carries slot k, the parameter's group from the map and the channel,
            // which come back in the control's event words.
            c->setEventAddress (k, map.getGroup (parameter), strip->getChannel());
            c->setVisible (true);
        }
    }
}

//==============================================================================
void ChMixerComp::setPageBounds (int x, int y, int w, int h)
{
    using namespace ChMixerLayout;

    // Centres the 974-wide content: a page 1200 wide gives x0 = (1200 - 974) / 2 = 113, and
    // anything narrower than 974 gives 0.
    x0 = juce::jmax (0, (w - centredWidth) / 2);

    setBounds (x, y, w, h);

    // The row draws only its top rowHeight pixels: it is given just those.
    channelButtons->setBounds (x0, 0, w, MixButt::rowHeight);

    // Strip i sits at x0 + i * stripPitch, in line with the centred button row.
    for (int i = 0; i < strips.size(); ++i)
        strips[i]->placeAt (x0 + Mixer_Channel::stripPitch * i);
}

void ChMixerComp::updateControlFromParameter (int parameter, int value)
{
    const auto& map = getEngine().getParameterMap();

    // Only channel parameters are handled; any number outside that range is ignored.
    if (! juce::isPositiveAndBelow (parameter, (int) EngineParameter::numChannelParameters))
        return;

    const auto channel = map.getChannel (parameter);
    const auto slot = map.getIndexInGroup (parameter);

    // Slots past the program bank have no control here, and channels outside the 16 strips are
    // ignored.
    if (slot > EngineParameter::programBankSlot || ! juce::isPositiveAndBelow (channel, strips.size()))
        return;

    // The program slot has no strip control; it updates the channel button and category and then
    // the whole channel.
    if (slot == EngineParameter::programSlot)
    {
        updateProgramSlot (parameter, value);
        return;
    }

    // A value past the control's range is shown as the nearest value it can take, with that value's text.
    if (auto* control = strips[channel]->getControl (slot))
    {
        // For example, a control ranging 0..127 that is given 200 shows 127 together with the
        // format's text for 127.
        const auto inRange = juce::jlimit (control->getMinimum(), control->getMaximum(), value);
        control->setValueAndText (inRange, getEngine().getModel().getValueText (map.getFormatId (parameter), inRange));
    }
}

// Re-reads every channel's program value from the map; through updateProgramSlot this also
// refreshes each channel's other controls.
void ChMixerComp::refreshProgramSlots()
{
    const auto& map = getEngine().getParameterMap();

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto parameter = EngineParameter::channelParameter (ch, EngineParameter::programSlot);
        updateControlFromParameter (parameter, map.getValue (parameter));
    }
}

void ChMixerComp::refreshChannel (int channel)
{
    const auto& map = getEngine().getParameterMap();

    for (int k = 0; k < boundControls; ++k)
    {
        // The program slot is skipped because updateProgramSlot calls this, and routing it back
        // there would recurse without end.
        if (k == EngineParameter::programSlot)
            continue;

        const auto parameter = EngineParameter::channelParameter (channel, k);
        updateControlFromParameter (parameter, map.getValue (parameter));
    }
}

juce::String ChMixerComp::paddedNumber (int program)
{
    // Pads with leading zeros to four digits: 7 becomes "0007", while 12345 stays "12345".
    return juce::String (program).paddedLeft ('0', 4);
}

void ChMixerComp::updateProgramSlot (int parameter, int program)
{
    const auto& map = getEngine().getParameterMap();
    const auto channel = map.getChannel (parameter);

    // Same guard as updateControlFromParameter, since this is also called directly.
    if (map.getIndexInGroup (parameter) > EngineParameter::programBankSlot || ! juce::isPositiveAndBelow (channel, strips.size()))
        return;

    // A channel without a program edit shows an empty name and category 0.
    auto* edit = getEngine().getModel().getProgramEdit (channel);
    const auto name = edit != nullptr ? edit->getProgramName() : juce::String();

    auto* button = channelButtons->getSlot (channel);
    button->setTexts (paddedNumber (program), name);
    button->repaint();

    // A record too short to hold the byte shows category 0.
    const auto category = edit != nullptr ? edit->getRecordByte (categoryByte) : 0;
    auto& slot = strips[channel]->getCategorySlot();
    slot.setShortText (getCategoryName (category));
    slot.repaint();

    // After a program change, the channel's other controls are re-read from the map.
    refreshChannel (channel);
}

//==============================================================================
void ChMixerComp::handleEventWord (juce::int64 word, bool send)
{
    const auto code = EditorEvent::getCode (word);

    // Only dragged and chosen events are acted on, and with send false even those change nothing.
    if (code != EditorEvent::valueDragged && code != EditorEvent::itemChosen)
        return;

    // The word's id is used as the slot and combined with the word's channel to give the parameter
    // number.
    const auto parameter = EngineParameter::channelParameter (EditorEvent::getChannel (word), EditorEvent::getId (word));
    const auto value = EditorEvent::getValue (word);

    if (send)
    {
        updateControlFromParameter (parameter, value);
        plugin.setParameterFromEditor (parameter, value);
    }
}

void ChMixerComp::stsContChanged (StsCont* control, juce::int64 word)
{
    int stripIndex = -1, slot = -1;

    // Finds the strip and slot that own the control by scanning the bound controls; a control not
    // among them is ignored.
    for (int i = 0; i < strips.size() && stripIndex < 0; ++i)
    {
        for (int k = 0; k < numBound; ++k)
        {
            if (strips[i]->getControl (k) == control)
            {
                stripIndex = i;
                slot = k;
                break;
            }
        }
    }

    if (stripIndex < 0)
        return;

    const auto code = EditorEvent::getCode (word);
    // The parameter uses the strip's channel and the word's id, while the FX test uses the slot
    // where the control was found.
    const auto parameter = EngineParameter::channelParameter (strips[stripIndex]->getChannel(), EditorEvent::getId (word));
    const auto value = EditorEvent::getValue (word);

    // A click on an FX box asks for the chain chooser of its channel and slot.
    if (code == EditorEvent::valueClicked)
    {
        if (isFxSlot (slot))
            postEvent (EditorEvent::valueClicked, slot, stripIndex, value);

        return;
    }

    // The small toggle reports a click as a toggle; it sets its parameter like any other.
    if (code != EditorEvent::valueDragged && code != EditorEvent::valueStepped && code != EditorEvent::switchToggled)
        return;

    // The value is shown, clamped, before the plug-in is told of it.
    updateControlFromParameter (parameter, value);
    plugin.setParameterFromEditor (parameter, value);

    // An FX-box change also asks for that chain's page, with value 0.
    if (isFxSlot (slot))
        postEvent (EditorEvent::pageRequest, slot, stripIndex, 0);
}

void ChMixerComp::postEvent (int code, int slotKind, int channel, int value)
{
    // The slot kind goes into the word's type field and the channel into its channel field;
    // listeners then collect the words through takeEvents or getEventQueue.
    eventQueue.post (EditorEvent::make (code, 0, slotKind, channel, value));
    sendChangeMessage();
}

void ChMixerComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only a channel button is handled: its takeEvents is given this page's queue, and then this
    // page's own listeners are told. Any other source is ignored.
    for (int i = 0; i < channelButtons->getNumSlots(); ++i)
    {
        auto* slot = channelButtons->getSlot (i);

        if (source == slot)
        {
            slot->takeEvents (eventQueue.getWords());
            sendChangeMessage();
            return;
        }
    }
}

void ChMixerComp::showNoteLevel (int channel, int velocity)
{
    // A channel outside the strips is ignored.
    if (juce::isPositiveAndBelow (channel, strips.size()))
        strips[channel]->getMeter().setLevel (velocity);
}

//==============================================================================
void ChMixerComp::show()
{
    // The mixer is the page below the others: it keeps its place among them.
    showInPlace();
    getEngine().enterPage (PageCode::mixer);
}

void ChMixerComp::hide()
{
    park();
}

// Paints nothing itself; the strips draw their own backgrounds out of the page picture.
void ChMixerComp::paint (juce::Graphics&)
{
}

void ChMixerComp::resized()
{
}
