#include "editor/MainComp.h"
#include "plugin/SettingsList.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/FeelAndLook.h"

namespace
{
    // The editor's geometry, in its own namespace: the sources are compiled in batches.
    namespace MainCompLayout
    {
        // The size the editor is built at.
        constexpr int initialWidth = 1028, initialHeight = 730;

        // The wooden strips at the left and right edges; everything else lies between them.
        constexpr int sideWidth = 16, sidesWidth = 2 * sideWidth;

        // The top bar along the top, painted on the brushed panel under its overlay, with the
        // logo and the window-tool strip measured from its right edge.
        constexpr int topBarHeight = AppBar::height;
        constexpr juce::uint32 topBarOverlayColour = 0xff000000;
        constexpr int logoRightInset = 261, logoY = 23, logoWidth = 225, logoHeight = 24;
        constexpr int windowToolsRightInset = 92;

        // Below the pages' area, the footer's line, measured from the bottom edge.
        constexpr int pageBottomMargin = 20;
        constexpr int footerBottomInset = 24, footerHeight = 20;

        // The docked keyboard, along the bottom.
        constexpr int keyboardHeight = 172;
    }
}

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
    appBar->setBounds (MainCompLayout::sideWidth, 0, MainCompLayout::initialWidth, MainCompLayout::topBarHeight);

    // The top bar's commands come through the page list like every page's events.
    PageHooks barHooks;
    barHooks.broadcaster = appBar.get();
    barHooks.changed = [this] { appBarCommand (appBar->reportedId); };
    addPage (*appBar, std::move (barHooks));

    appBar->getWindowTools().addListener (this);

    footer = std::make_unique<AppFoot> (engine);
    addAndMakeVisible (*footer);

    createKeyboard();

    setSize (MainCompLayout::initialWidth, MainCompLayout::initialHeight);

    // The off-line word comes first; the answer puts the model on-line.
    engine.sendIdentityRequest();

    createMixer();

    built = true;

    // The splash counts as shown once this editor is in a window or the splash has ended.
    if (! plugin.editorOpened)
        showPanel (panelAbout, true, 0, 0, 2000);

    refreshModeButtons();
    closeAllPanels();
    showMixerPage (true);
}

//==============================================================================
void MainComp::paint (juce::Graphics& g)
{
    using namespace MainCompLayout;

    g.fillAll (juce::Colour (EditorColours::pageBackground));
    getEngine().getFeelAndLook().drawBackground (g, 0, 0, getWidth(), topBarHeight, topBarOverlayColour);

    // decoded when first seen: while the splash covers the window nothing needs it
    if (logo.isNull())
        logo = EmbeddedPictures::load (PictureNames::editorLogo);

    if (logo.isValid())
        g.drawImage (logo, getWidth() - logoRightInset, logoY, logoWidth, logoHeight, 0, 0, logo.getWidth(), logo.getHeight());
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

void MainComp::parentHierarchyChanged()
{
    if (getPeer() != nullptr)
        plugin.editorOpened = true;
}

void MainComp::layoutChildren()
{
    if (! built)
        return;

    using namespace MainCompLayout;

    const auto w = getWidth(), h = getHeight();

    appBar->setBounds (sideWidth, 0, w, topBarHeight);
    appBar->getWindowTools().setBounds (w - windowToolsRightInset, AppBar::windowToolsY,
                                        AppBar::windowToolsWidth, AppBar::windowToolsHeight);

    forEachShownPage ([] (PageEntry& entry)
    {
        if (entry.hooks.relayout)
            entry.hooks.relayout();
    });

    footer->setBounds (sideWidth, h - footerBottomInset, w - sidesWidth, footerHeight);

    if (keyboard != nullptr)
    {
        keyboard->setScale (1.0f);

        if (isKeyboardDocked())
            keyboard->setKeyboardBounds (h - keyboardHeight, w - sidesWidth, keyboardHeight);
    }

    raiseKeyboard();
}

void MainComp::placeSideStrips()
{
    using MainCompLayout::sideWidth;

    const auto w = getWidth(), h = getHeight();

    leftSide->setBounds (0, 0, sideWidth, h);
    leftSide->setAlwaysOnTop (false);

    // The right strip covers what reaches under it: the top bar's last 16 pixels, wide pages.
    rightSide->setBounds (w - sideWidth, 0, sideWidth, h);
    rightSide->setAlwaysOnTop (true);
}

juce::Rectangle<int> MainComp::contentArea() const
{
    using namespace MainCompLayout;

    return { sideWidth, topBarHeight, getWidth() - sidesWidth, getHeight() - topBarHeight };
}

juce::Rectangle<int> MainComp::pageArea() const
{
    using namespace MainCompLayout;

    return { sideWidth, topBarHeight, getWidth() - sidesWidth, getHeight() - topBarHeight - pageBottomMargin };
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
