#include "pages/ZonesArray.h"

#include "model/ObjMultiClass.h"
#include "model/BoundedByteReader.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

namespace
{
    // Zone bytes of the key limits.
    constexpr int lowKeyByte = 18, highKeyByte = 19;
    constexpr int statusId = 2, activeStatus = 2;
    constexpr int programAssignId = 93, lowKeyId = 17, highKeyId = 18;

    // The page's geometry, in its own namespace: the sources are compiled in batches.
    namespace ZonesArrayLayout
    {
        // Rows are rowPitch apart; a row's number and its overlay start at rowTop.
        constexpr int rowTop = 8, rowPitch = 28;

        // Each row's boxes, from the row's y (see rowY), with their QuopCont styles.
        const juce::Rectangle<int> programBox { 25, -1, 140, 22 };
        const juce::Rectangle<int> lowKeyBox  { 168, 0, 36, 18 };
        const juce::Rectangle<int> highKeyBox { 552, 0, 36, 18 };
        const juce::Rectangle<int> statusBox  { -100, -1, 80, 18 };  // never seen
        constexpr int programStyle = 54, keyStyle = 50, statusStyle = 0;
        constexpr int programImages = 1;
        constexpr float keyDragDivisor = 3.0f;
        constexpr float stripScale = 1.0f;
        constexpr int stripOffsetY = 1;

        // The overlay covering an inactive zone, and where it waits when no zone needs it.
        constexpr int overlayX = 25, overlayWidth = 564, overlayHeight = 26;
        const juce::Rectangle<int> overlayAway { -10, -10, 5, 5 };

        // Where the zones stand in the multi chooser.
        const juce::Rectangle<int> chooserBounds { 290, 174, 670, 460 };

        // The zone numbers left of the rows.
        constexpr float numberFontHeight = 11.0f;
        constexpr int numberWidth = 18;

        juce::Rectangle<int> overlayBounds (int row) noexcept
        {
            return { overlayX, rowTop + rowPitch * row, overlayWidth, overlayHeight };
        }

        void placeBox (QuopCont& control, juce::Rectangle<int> box, int y, int style)
        {
            control.setLook (box.getX(), y + box.getY(), box.getWidth(), box.getHeight(), style);
        }
    }
}

ZonesArray::ZonesArray (MidiCntrState& e)
    : engine (e)
{
    buildRows();
}

ZonesArray::~ZonesArray()
{
    for (auto* o : overlays)        o->removeChangeListener (this);
    for (auto* c : lowKeyControls)  c->removeChangeListener (this);
    for (auto* c : highKeyControls) c->removeChangeListener (this);
    for (auto* c : programControls) c->removeChangeListener (this);
    for (auto* s : strips)          s->removeChangeListener (this);
}

//==============================================================================
void ZonesArray::buildRows()
{
    using namespace ZonesArrayLayout;

    for (int i = 0; i < numRows; ++i)
    {
        addChildComponent (overlays.add (new courtain()));
        addAndMakeVisible (programControls.add (new QuopCont (engine, engine.getModel())));
        addAndMakeVisible (lowKeyControls.add (new QuopCont (engine, engine.getModel())));
        addAndMakeVisible (highKeyControls.add (new QuopCont (engine, engine.getModel())));
        addAndMakeVisible (statusControls.add (new QuopCont (engine, engine.getModel())));
        addAndMakeVisible (strips.add (new ZoneKeyClass()));
    }

    for (int i = 0; i < numRows; ++i)
    {
        const auto y = rowY (i);
        auto& program = *programControls[i];
        auto& low = *lowKeyControls[i];
        auto& high = *highKeyControls[i];
        auto& status = *statusControls[i];

        overlays[i]->addChangeListener (this);
        low.addChangeListener (this);
        high.addChangeListener (this);
        program.addChangeListener (this);
        strips[i]->addChangeListener (this);

        setupControl (program, i, programParameter, programAssignId, "Program Assign", 0, 8191, 2100);
        placeBox (program, programBox, y, programStyle);
        program.loadImages (programImages);
        program.showsValueOnly = true;

        // The key limits are sent from here, in the order that keeps low <= high.
        setupControl (low, i, lowKeyParameter, lowKeyId, "Key Zone Low", 0, 127, 777);
        placeBox (low, lowKeyBox, y, keyStyle);
        low.setDragDivisor (keyDragDivisor);
        low.sendsUserChanges = false;

        setupControl (high, i, highKeyParameter, highKeyId, "Key Zone High", 0, 127, 777);
        placeBox (high, highKeyBox, y, keyStyle);
        high.setDragDivisor (keyDragDivisor);
        high.sendsUserChanges = false;

        // Never seen: its value only decides the overlay.
        setupControl (status, i, statusParameter, statusId, "Status", 1, 2, 327);
        placeBox (status, statusBox, y, statusStyle);

        strips[i]->setScaleAndPlace (stripScale, y + stripOffsetY);
    }
}

void ZonesArray::setupControl (QuopCont& control, int row, int parameter, int id, const juce::String& name,
                               int minimum, int maximum, int formatId)
{
    control.setParameter (id, name, minimum, maximum, formatId);
    control.mapMode = 0;
    control.a1 = 5;
    control.a2 = row;
    control.a3 = 0;
    control.a4 = 0;
    control.a5 = parameter;
    control.channel = 0;
    control.kind = sectionCode;
}

void ZonesArray::showAllRows()
{
    for (int i = 0; i < numRows; ++i)
    {
        for (auto* c : { (juce::Component*) lowKeyControls[i], (juce::Component*) highKeyControls[i],
                         (juce::Component*) programControls[i], (juce::Component*) strips[i] })
        {
            c->setVisible (false);
            c->setVisible (true);
        }
    }

    repaint();
}

void ZonesArray::placeInChooser()
{
    setBounds (ZonesArrayLayout::chooserBounds);
}

//==============================================================================
void ZonesArray::loadZones (ObjMultiClass& multi)
{
    multi.buildZoneTables();
    zoneCount = multi.getZoneCount();

    for (int i = 0; i < numRows; ++i)
    {
        auto* zone = multi.getZone (i);
        const auto shown = i < zoneCount && zone != nullptr;

        if (shown)
        {
            const BoundedByteReader bytes (zone->getZoneBytes());
            const auto low = bytes.byte (lowKeyByte);
            const auto high = bytes.byte (highKeyByte);

            statusControls[i]->setValue (multi.getParameterValue (sectionCode, i, statusId));
            programControls[i]->setValue (zone->getProgramAssignment());
            lowKeyControls[i]->setValue (low);
            highKeyControls[i]->setValue (high);
            strips[i]->setRange (low, high);
        }

        programControls[i]->setVisible (shown);
        lowKeyControls[i]->setVisible (shown);
        highKeyControls[i]->setVisible (shown);
        strips[i]->setVisible (shown);
    }

    for (int i = 0; i < numRows; ++i)
        placeOverlay (i, i < zoneCount && statusControls[i]->getValue() != activeStatus);

    repaint();
}

void ZonesArray::placeOverlay (int row, bool covered)
{
    auto& overlay = *overlays[row];

    if (! covered)
    {
        overlay.setBounds (ZonesArrayLayout::overlayAway);
        return;
    }

    overlay.setBounds (ZonesArrayLayout::overlayBounds (row));
    overlay.setVisible (true);
    overlay.setAlwaysOnTop (false);
    overlay.setAlwaysOnTop (true);
    overlay.toFront (false);
}

bool ZonesArray::isRowCovered (int row) const
{
    const auto& overlay = *overlays[row];
    return overlay.isVisible() && overlay.getBounds() == ZonesArrayLayout::overlayBounds (row);
}

//==============================================================================
void ZonesArray::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The controls' own event words are not read here; they are dropped so no queue grows.
    juce::Array<juce::int64> dropped;

    for (int i = 0; i < numRows; ++i)
    {
        lowKeyControls[i]->takeEvents (dropped);
        highKeyControls[i]->takeEvents (dropped);
        programControls[i]->takeEvents (dropped);
    }

    for (int i = 0; i < numRows; ++i)
    {
        if (source == lowKeyControls[i])    { limitsChanged (i, true); return; }
        if (source == highKeyControls[i])   { limitsChanged (i, false); return; }
        if (source == strips[i])            { stripMoved (i); return; }
    }
}

void ZonesArray::limitsChanged (int row, bool lowMoved)
{
    auto& low = *lowKeyControls[row];
    auto& high = *highKeyControls[row];

    // A limit moved past the other takes it along, and the one that opens the range goes
    // first: the instrument never holds a low limit above its high limit.
    if (lowMoved)
    {
        if (low.getValue() > high.getValue())
            sendLimit (high, low.getValue());

        sendLimit (low, low.getValue());
    }
    else
    {
        if (low.getValue() > high.getValue())
            sendLimit (low, high.getValue());

        sendLimit (high, high.getValue());
    }

    strips[row]->setRange (low.getValue(), high.getValue());
    keepLimits (row);
}

void ZonesArray::stripMoved (int row)
{
    auto& strip = *strips[row];
    auto& low = *lowKeyControls[row];
    auto& high = *highKeyControls[row];
    const auto newLow = strip.getLowKey(), newHigh = strip.getHighKey();

    // Sent from here only: a posted value event would bring the limit back through
    // limitsChanged and send it a second time.
    auto update = [] (QuopCont& control, int value)
    {
        if (control.getValue() == value)
            return;

        control.setValue (value);
        control.sendValue();
    };

    // A range moving up sends its high limit first, one moving down its low limit first, so
    // that the instrument's low limit is never above its high limit.
    if (newHigh > high.getValue())
    {
        update (high, newHigh);
        update (low, newLow);
    }
    else
    {
        update (low, newLow);
        update (high, newHigh);
    }

    keepLimits (row);
}

void ZonesArray::keepLimits (int row)
{
    engine.getModel().getCurrentMulti().setZoneKeyLimits (row, lowKeyControls[row]->getValue(),
                                                          highKeyControls[row]->getValue());
}

void ZonesArray::sendLimit (QuopCont& control, int value)
{
    control.setValue (value);
    control.sendValue();
}

//==============================================================================
void ZonesArray::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (EditorColours::panelFill));

    g.setColour (juce::Colour (EditorColours::textLight));
    using namespace ZonesArrayLayout;

    g.setFont (getArialFont (numberFontHeight));

    for (int i = 0; i < juce::jmin (zoneCount, (int) numRows); ++i)
        g.drawText (juce::String (i + 1) + ".", 0, rowTop + rowPitch * i, numberWidth, rowPitch, juce::Justification::centredRight, false);
}
