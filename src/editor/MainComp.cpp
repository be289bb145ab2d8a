#include "editor/MainComp.h"
#include "plugin/SettingsList.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/FeelAndLook.h"

//==============================================================================
MainComp::MainComp (VendraAudioProcessor& p)
    : AudioProcessorEditor (p), plugin (p)
{
    // it fills its whole area, so nothing behind it is painted
    setOpaque (true);

    built = false;
    createChildren();

    getEngine().addStateListener (this);

    // Words queued while no editor was open are delivered now, not at the next post.
    triggerAsyncUpdate();
}

MainComp::~MainComp()
{
    openLibraryWindow (false);

    while (! pages.empty())
        removePage (*pages.back().page);

    fxcSelector.reset();
    controlsPage.reset();
    mixer.reset();
    setupChooser.reset();
    keyboard.reset();

    for (auto& chooser : objectChoosers)
        chooser.reset();

    if (midiSetupPanel != nullptr)
        midiSetupPanel.reset();

    writeDialog.reset();
    transferDialog.reset();
    infoPanel.reset();

    if (aboutPanel != nullptr)
    {
        aboutPanel->stopTimer();
        aboutPanel.reset();
    }

    deferredDeletion.deleteWaiting();
    programPage.reset();
    leftSide.reset();
    rightSide.reset();
    appBar.reset();
    footer.reset();

    getEngine().removeStateListener (this);
    cancelPendingUpdate();
    stopTimer();
}

MidiCntrState& MainComp::getEngine() const noexcept
{
    return plugin.getEngine();
}

void MainComp::createChildren()
{
    auto& engine = getEngine();

    leftSide = std::make_unique<WoodSide>();
    addAndMakeVisible (*leftSide);
    rightSide = std::make_unique<WoodSide>();
    addAndMakeVisible (*rightSide);

    appBar = std::make_unique<AppBar> (engine);
    addAndMakeVisible (*appBar);
    appBar->setBounds (16, 0, 1028, 64);

    // The top bar's commands come through the page list like every page's events.
    PageHooks barHooks;
    barHooks.broadcaster = appBar.get();
    barHooks.changed = [this] { appBarCommand (appBar->reportedId); };
    addPage (*appBar, std::move (barHooks));

    appBar->getWindowTools().addListener (this);

    footer = std::make_unique<AppFoot> (engine);
    addAndMakeVisible (*footer);

    createKeyboard();

    setSize (1028, 730);

    // The off-line word comes first; the answer puts the model on-line.
    engine.sendIdentityRequest();

    createMixer();

    built = true;

    if (! plugin.editorOpened)
        showPanel (panelAbout, true, 0, 0, 2000);

    plugin.editorOpened = true;

    refreshModeButtons();
    closeAllPanels();
    showMixerPage (true);
}

//==============================================================================
void MainComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (EditorColours::pageBackground));
    getEngine().getFeelAndLook().drawBackground (g, 0, 0, getWidth(), 64, 0xff000000);

    // decoded when first seen: while the splash covers the window nothing needs it
    if (logo.isNull())
        logo = EmbeddedPictures::load (PictureNames::editorLogo);

    if (logo.isValid())
        g.drawImage (logo, getWidth() - 261, 23, 225, 24, 0, 0, logo.getWidth(), logo.getHeight());
}

void MainComp::resized()
{
    if (! built)
        return;

    layoutChildren();

    auto& engine = getEngine();
    engine.setSettingsItem (SettingsList::editorWidthItem, juce::String (getWidth()));
    engine.setSettingsItem (SettingsList::editorHeightItem, juce::String (getHeight()));

    if (! isAboutShown())
        placeSideStrips();
}

void MainComp::layoutChildren()
{
    if (! built)
        return;

    const auto w = getWidth(), h = getHeight();

    appBar->setBounds (16, 0, w, 64);
    appBar->getWindowTools().setBounds (w - 92, 4, 54, 22);

    forEachShownPage ([] (PageEntry& entry)
    {
        if (entry.hooks.relayout)
            entry.hooks.relayout();
    });

    footer->setBounds (16, h - 24, w - 32, 20);

    if (keyboard != nullptr)
    {
        keyboard->setScale (1.0f);

        if (isKeyboardDocked())
            keyboard->setKeyboardBounds (h - 172, w - 32, 172);
    }

    raiseKeyboard();
}

void MainComp::placeSideStrips()
{
    const auto w = getWidth(), h = getHeight();

    leftSide->setBounds (0, 0, 16, h);
    leftSide->setAlwaysOnTop (false);

    // The right strip covers what reaches under it: the top bar's last 16 pixels, wide pages.
    rightSide->setBounds (w - 16, 0, 16, h);
    rightSide->setAlwaysOnTop (true);
}

juce::Rectangle<int> MainComp::contentArea() const
{
    return { 16, 64, getWidth() - 32, getHeight() - 64 };
}

juce::Rectangle<int> MainComp::pageArea() const
{
    return { 16, 64, getWidth() - 32, getHeight() - 84 };
}

//==============================================================================
void MainComp::addPage (juce::Component& page, PageHooks hooks)
{
    // the library window's content stays in its own window
    if (page.getParentComponent() == nullptr)
        addChildComponent (page);

    removePage (page);

    if (hooks.broadcaster != nullptr)
        hooks.broadcaster->addChangeListener (this);

    pages.push_back ({ &page, std::move (hooks) });
}

void MainComp::removePage (juce::Component& page)
{
    for (auto& entry : pages)
        if (entry.page == &page && entry.hooks.broadcaster != nullptr)
            entry.hooks.broadcaster->removeChangeListener (this);

    pages.erase (std::remove_if (pages.begin(), pages.end(), [&page] (const PageEntry& e) { return e.page == &page; }),
                 pages.end());
}

int MainComp::readParameter (int index) const
{
    const auto& map = getEngine().getParameterMap();
    return map.contains (index) ? map.getValue (index) : 0;
}

int MainComp::channelProgram (int channel) const
{
    const auto& map = getEngine().getParameterMap();
    const auto index = EngineParameter::channelParameter (channel, EngineParameter::programSlot);

    if (! map.contains (index))
        return 1;

    return juce::jmax (1, map.getValue (index));
}
