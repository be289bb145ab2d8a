/*
 * Shows and hides the object chooser pages and the FX-chain chooser, and passes their events on.
 * Each chooser is built on first use, registered with addPage under a set of PageHooks, and kept
 * for later openings. The FX-chain chooser is deleted when closed, through deferredDeletion. A
 * page reports its changes through its broadcaster hook; the changed hook then drains the page's
 * queued event words with takeEvents. Closing a chooser brings back the page recorded as previous
 * by the engine, unless that page is the chooser's own.
 */
#include "editor/MainComp.h"
#include "model/EditorEvent.h"
#include "pages/AlgSelClass.h"
#include "pages/KmpSelClass.h"
#include "pages/PatInSelClass.h"
#include "pages/PatShSelClass.h"
#include "pages/PatVlSelClass.h"
#include "pages/SngSelClass.h"
#include "plugin/PageCodes.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/MixButt.h"

namespace
{
    // Maps each ChooserKind to its page class, each built over the same engine state; a kind
    // outside the switch returns an empty pointer.
    std::unique_ptr<ObjectChooser> makeObjectChooser (ChooserKind kind, MidiCntrState& engine)
    {
        switch (kind)
        {
            case ChooserKind::velocityPatterns:     return std::make_unique<PatVlSelClass> (engine);
            case ChooserKind::shiftPatterns:        return std::make_unique<PatShSelClass> (engine);
            case ChooserKind::intonationTables:     return std::make_unique<PatInSelClass> (engine);
            case ChooserKind::keyMaps:              return std::make_unique<KmpSelClass> (engine);
            case ChooserKind::songs:                return std::make_unique<SngSelClass> (engine);
            case ChooserKind::algorithms:           return std::make_unique<AlgSelClass> (engine);
        }

        return {};
    }
}

//==============================================================================
void MainComp::showPatVlSelector (bool show, int channel, int number)  { showObjectChooser (ChooserKind::velocityPatterns, show, channel, number); }
void MainComp::showPatShSelector (bool show, int channel, int number)  { showObjectChooser (ChooserKind::shiftPatterns, show, channel, number); }
void MainComp::showPatInSelector (bool show, int channel, int number)  { showObjectChooser (ChooserKind::intonationTables, show, channel, number); }
void MainComp::showKmpSelector (bool show, int channel, int number)    { showObjectChooser (ChooserKind::keyMaps, show, channel, number); }
void MainComp::showSngSelector (bool show, int channel, int number)    { showObjectChooser (ChooserKind::songs, show, channel, number); }
void MainComp::showAlgSelector (bool show, int channel, int number)    { showObjectChooser (ChooserKind::algorithms, show, channel, number); }

// Looks the chooser up by kind in objectChoosers. Creation happens only on the first show; later
// shows just call openFor with the new channel and object number.
void MainComp::showObjectChooser (ChooserKind kind, bool show, int channel, int objectNumber)
{
    // A reference into the array, so assigning the new chooser below stores it for later calls.
    auto& chooser = objectChoosers[(size_t) kind];

    if (show)
    {
        if (chooser == nullptr)
        {
            chooser = makeObjectChooser (kind, getEngine());
            auto* page = chooser.get();

            PageHooks hooks;
            hooks.isShown = [page] { return page->isShown(); };
            // Relayout keeps the page one MixButt row below the top of the page area and shortens
            // it by the same row height.
            hooks.relayout = [this, page]
            {
                const auto area = pageArea();
                page->showAt (area.getX(), area.getY() + MixButt::rowHeight, area.getWidth(), area.getHeight() - MixButt::rowHeight);
            };
            hooks.broadcaster = page;
            // The kind is captured by value, so this hook serves only the chooser it was
            // registered for.
            hooks.changed = [this, kind] { chooserChanged (kind); };

            addPage (*page, std::move (hooks));
        }

        // Runs on every show, including the first, so a chooser that is already open moves to the
        // new channel and object.
        chooser->openFor (channel, objectNumber, pageArea());
    }
    else if (chooser != nullptr && chooser->isShown())
    {
        chooser->hide();

        // never the page being closed
        if (getEngine().getPreviousPageCode() != chooser->getFamily().pageCode)
            restorePanel (getEngine().getPreviousPageCode());
    }

    // Reached on every call, so the keyboard ends up on top after both showing and hiding.
    raiseKeyboard();
}

// Events are copied out of the page before any of them is handled, so a close inside the loop
// empties no list that is still being read.
void MainComp::chooserChanged (ChooserKind kind)
{
    auto& chooser = objectChoosers[(size_t) kind];

    if (chooser == nullptr)
        return;

    juce::Array<juce::int64> words;
    chooser->takeEvents (words);

    // The plug-in keeps no objects of these kinds: a choice (7) or selection (14) changes
    // nothing beyond the chooser; OK asks to close it.
    for (auto word : words)
        if (readEvent (word).code == EditorEvent::closeRequest && chooser != nullptr && chooser->isShown())
            showObjectChooser (kind, false, 0, 0);
}

//==============================================================================
void MainComp::showFxcSelector (bool show, int slotKind, int channel, int chain)
{
    // Hiding does nothing when no selector exists, and the previous page is not restored in that
    // case.
    if (! show)
    {
        if (fxcSelector == nullptr)
            return;

        closeFxcSelector();

        // The selector entered the fxChains page when shown, so restoring that code would reopen
        // the page being closed.
        if (getEngine().getPreviousPageCode() != PageCode::fxChains)
            restorePanel (getEngine().getPreviousPageCode());

        raiseKeyboard();
        return;
    }

    if (fxcSelector == nullptr)
    {
        fxcSelector = std::make_unique<FxcSelClass> (getEngine());
        auto* page = fxcSelector.get();

        PageHooks hooks;
        hooks.isShown = [page] { return page->isShown(); };
        // Relayout reuses the channel, slot kind and chain stored in the page, so a resize keeps
        // what the user opened.
        hooks.relayout = [this, page]
        {
            const auto area = pageArea();
            page->showAt (page->getChannel(), page->getSlotKind(), area.getX(), area.getY(),
                          area.getWidth(), area.getHeight(), page->getCurrentChain());
        };
        hooks.broadcaster = page;
        hooks.changed = [this] { fxcSelectorChanged(); };

        addPage (*page, std::move (hooks));
    }

    // The list is rebuilt for the slot kind on every show, before the selector is placed on
    // screen.
    fxcSelector->createList (slotKind);
    fxcSelector->getList()->setTypeAndChannel (slotKind, channel);
    fxcSelector->setBank (4, 0);

    // Entering the fxChains page gives the engine a current page code; the close path later asks
    // it for the previous one.
    getEngine().enterPage (PageCode::fxChains);

    const auto area = pageArea();
    fxcSelector->showAt (channel, slotKind, area.getX(), area.getY(), area.getWidth(), area.getHeight(), chain);
    raiseKeyboard();
}

void MainComp::closeFxcSelector()
{
    if (fxcSelector == nullptr)
        return;

    // Closed from its own CLOSE: off the screen now, deleted after that call has returned.
    fxcSelector->hide();
    // The page entry goes before the pointer is moved out, so the hooks can no longer reach a
    // selector that is waiting for deletion.
    removePage (*fxcSelector);
    deferredDeletion.deleteLater (std::move (fxcSelector));
}

void MainComp::fxcSelectorChanged()
{
    if (fxcSelector == nullptr)
        return;

    juce::Array<juce::int64> words;
    fxcSelector->takeEvents (words);

    for (auto word : words)
        handleFxcEvent (word);
}

void MainComp::handleFxcEvent (juce::int64 word)
{
    const auto e = readEvent (word);

    if (e.code == EditorEvent::closeRequest)
    {
        showFxcSelector (false, 0, 0, 0);
        return;
    }

    // Only choices and selections on FX slot kinds go further; any other code or type is dropped
    // here.
    if ((e.code != EditorEvent::itemChosen && e.code != EditorEvent::itemSelected) || ! isFxSlotKind (e.type))
        return;

    // Packs channel and slot type into one parameter number, 16 per channel: channel 2 with type 3
    // gives 2 * 16 + 3 = 35.
    const auto parameter = e.channel * 16 + e.type;

    // A choice lands in the mixer strip's FX box and is stored, told to the host and rebuilds
    // the channel's controls; a selection is only shown.
    if (e.code == eventChosen)
    {
        // When the mixer exists it handles the whole word; otherwise only the plug-in parameter is
        // set.
        if (mixer != nullptr)
            mixer->handleEventWord (word, true);
        else
            plugin.setParameterFromEditor (parameter, e.value);
    }

    // Runs for both choices and selections, so every page shows the highlighted chain even when
    // nothing was stored.
    showChannelParameterEverywhere (parameter, e.value);

    // The title is updated only while the selector is on screen.
    if (fxcSelector != nullptr && fxcSelector->isShown())
        fxcSelector->showSlotTitle (e.channel, e.type, e.value);
}

void MainComp::showChannelParameterEverywhere (int parameter, int value)
{
    // the pages behind the chooser follow too, shown or not
    auto snapshot = pages;

    // Iterates a copy of the page list, so a hook that adds or removes pages cannot disturb the
    // loop.
    for (auto& entry : snapshot)
        if (entry.hooks.channelParameters != nullptr)
            entry.hooks.channelParameters->updateControlFromParameter (parameter, value);
}
