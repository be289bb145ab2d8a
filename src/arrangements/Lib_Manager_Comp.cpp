/*
 * Builds the library window's content and runs its close path. The constructor creates the DONE,
 * PRESET BANK and LIBRARY buttons, then the window tools, and listens to both. It tells the
 * library store the window opened, then picks a page. DONE and the close tool both lead to
 * requestClose. That either closes at once or asks about unsaved file changes through a lazily
 * made prompt, whose answer comes back in textMessageAnswered. Closing only sets eventCode and
 * broadcasts. The top 20 px drag the owning window through pressAt and dragTo, which need window
 * to be set.
 */
#include "arrangements/Lib_Manager_Comp.h"

#include "arrangements/ArrangementLibrary.h"
#include "arrangements/Lib_Manager_Win.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

namespace
{
    // The window's geometry, in its own namespace: the sources are compiled in batches.
    namespace LibManagerLayout
    {
        constexpr float buttonFontHeight = 12.0f;
        constexpr int initialWidth = 500, initialHeight = 620;

        // The title band across the top, the key player on it, the window tools at its right.
        constexpr int titleBandY = 4, titleBandHeight = 20;
        constexpr float titleFontHeight = 15.0f;
        const juce::Rectangle<int> keyPlayerBounds { 100, 4, 200, 20 };
        constexpr int toolsRightInset = 32, toolsY = 6, toolsWidth = 18, toolsHeight = 22;

        // The page between the page buttons and DONE.
        constexpr int pageY = 50, pageHeightInset = 92;    // the window's height less the page's

        // The page buttons at the top left, DONE at the bottom right.
        constexpr int buttonWidth = 100, buttonHeight = 34;
        constexpr int presetBankX = 20, libraryX = 130, pageButtonY = 22;
        constexpr int doneRightInset = 120, doneBottomInset = 40;
    }
}

Lib_Manager_Comp::Lib_Manager_Comp (VendraAudioProcessor& p)
    : plugin (p)
{
    using namespace LibManagerLayout;

    // Each button carries its id; libButtonClicked switches on that id and getButton finds a
    // button by it. The OwnedArray owns the buttons.
    for (auto [label, id] : { std::pair<const char*, int> { "DONE", idDone },
                              std::pair<const char*, int> { "PRESET BANK", idPresetBank },
                              std::pair<const char*, int> { "LIBRARY", idLibrary } })
    {
        auto* button = buttons.add (new LibBut (label, id, buttonFontHeight));
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    addAndMakeVisible (tools);
    tools.addListener (this);

    // The buttons must exist before this line. setSize runs resized, which calls getButton for all
    // three and dereferences the results.
    setSize (initialWidth, initialHeight);

    // Unsaved library changes left by a closed window are shown at once.
    auto& store = plugin.getLibraryStore();
    // windowOpened may take back kept changes and switch the store to their file, so the unsaved
    // check on the next line must come after it.
    store.windowOpened();
    // The page is opened through the button, the same way a press would open it.
    getButton (store.hasUnsavedFileChanges() ? idLibrary : idPresetBank)->click();

    // Plays the instrument from the computer keyboard, its status on the title band.
    keyPlayer = std::make_unique<KeyPlayClass> (plugin.getEngine());
    addAndMakeVisible (*keyPlayer);
    keyPlayer->setColours (juce::Colour (EditorColours::keyPlayerBackground), juce::Colours::white);
    keyPlayer->setWantsKeyboardFocus (true);
    // The key player is placed once here, not in resized, so it keeps these bounds whatever the
    // width.
    keyPlayer->setBounds (keyPlayerBounds);
}

Lib_Manager_Comp::~Lib_Manager_Comp()
{
    // Runs first, while the key player still exists, ahead of the automatic destruction of the
    // members.
    keyPlayer->releaseHeldNotes();

    // Both pages are destroyed before the store is told of the close.
    libraryPage.reset();
    presetBankPage.reset();

    // Unwritten default library changes are tried once more; a failure is told at the
    // next opening.
    plugin.getLibraryStore().windowClosed();
}

// A linear search over the three buttons. It returns nullptr for an unknown id; the callers in
// this file pass only the three known ids.
LibBut* Lib_Manager_Comp::getButton (int id) const noexcept
{
    for (auto* b : buttons)
        if (b->id == id)
            return b;

    return nullptr;
}

//==============================================================================
void Lib_Manager_Comp::libButtonClicked (LibBut*, int id)
{
    // Ids other than the three buttons' ids are ignored.
    switch (id)
    {
        case idDone:        requestClose(); break;
        case idPresetBank:  showPresetBankPage(); break;
        case idLibrary:     showLibraryPage(); break;
        default:            break;
    }
}

void Lib_Manager_Comp::winToolClicked (int tool)
{
    // The window tools' other tools are ignored here.
    if (tool == WinMovCan::toolClose)
        requestClose();
}

void Lib_Manager_Comp::requestClose()
{
    auto& store = plugin.getLibraryStore();

    // With no unsaved file changes there is nothing to ask, so the window closes at once.
    if (! store.hasUnsavedFileChanges())
    {
        close();
        return;
    }

    // The answer returns through textMessageAnswered under requestSaveOnClose. Any answer other
    // than answerOk or answerNo leaves the window open with its changes.
    preparePrompt().setPrompt ("Save changes to " + store.getSourceFile().getFileName() + "?", {},
                               "CANCEL", "YES", "NO", requestSaveOnClose);
}

void Lib_Manager_Comp::close()
{
    // eventCode is set before the broadcast, so it already reads closeRequest when the change
    // message is delivered.
    eventCode = closeRequest;
    sendChangeMessage();
}

TextInputCont& Lib_Manager_Comp::preparePrompt()
{
    // The prompt is made on first use, added as a hidden child and reused for every later
    // question.
    if (prompt == nullptr)
    {
        prompt = std::make_unique<TextInputCont>();
        addChildComponent (*prompt);
        prompt->addListener (this);
    }

    prompt->showOverParent (false);
    return *prompt;
}

void Lib_Manager_Comp::textMessageAnswered (int requestId, int answerId)
{
    // The prompt is hidden for every answer, including the OK of the failure notice, which then
    // needs nothing more.
    if (prompt != nullptr)
        prompt->hidePrompt();

    if (requestId != requestSaveOnClose)
        return;

    auto& store = plugin.getLibraryStore();

    if (answerId == TextInputCont::answerOk)
    {
        // This writes to the store's current source file. The window closes only if that succeeds.
        if (store.saveToSourceFile())
        {
            close();
        }
        else
        {
            // The window stays open with the changes; the user may save them elsewhere.
            preparePrompt().setPrompt (store.takeFailureMessage(), {}, {}, "OK", {}, requestCloseFailed);
        }
    }
    else if (answerId == TextInputCont::answerNo)
    {
        // Discarding returns the store to the default library before the window closes.
        store.discardFileChanges();
        close();
    }

    // The title band shows the file and its unsaved mark, so it is redrawn after any answer.
    repaint();
}

void Lib_Manager_Comp::showPresetBankPage()
{
    // Only one page exists at a time, so the other page is destroyed first. If the wanted page
    // already exists, only the layout runs again.
    libraryPage.reset();

    if (presetBankPage == nullptr)
    {
        presetBankPage = std::make_unique<Plugin_Bank> (plugin, libraryFile().getFullPathName());
        addAndMakeVisible (*presetBankPage);
        // The page is put behind the other children because it overlaps them. It starts at y 50,
        // while the page buttons span y 22 to 56.
        presetBankPage->toBack();
        pageTitle = "PRESET BANK";
        repaint();
    }

    resized();
}

void Lib_Manager_Comp::showLibraryPage()
{
    presetBankPage.reset();

    if (libraryPage == nullptr)
    {
        libraryPage = std::make_unique<LibClass> (plugin, libraryFile().getFullPathName());
        addAndMakeVisible (*libraryPage);
        libraryPage->toBack();
        pageTitle = "LIBRARY";
        repaint();
    }

    resized();
}

//==============================================================================
void Lib_Manager_Comp::mouseMove (const juce::MouseEvent& e)
{
    // The top 20 px are the drag band, the same threshold pressAt uses.
    setMouseCursor (e.y < 20 ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void Lib_Manager_Comp::mouseDown (const juce::MouseEvent& e)    { pressAt (e.getPosition()); }
void Lib_Manager_Comp::mouseDrag (const juce::MouseEvent& e)    { dragTo (e.getPosition()); }

void Lib_Manager_Comp::pressAt (juce::Point<int> position)
{
    // Only a press inside the top 20 px starts a drag. The press point is kept as the anchor for
    // dragTo.
    dragging = position.y < 20;
    pressPosition = position;
}

void Lib_Manager_Comp::dragTo (juce::Point<int> position)
{
    // Until the owner sets window, drags do nothing.
    if (! dragging || window == nullptr)
        return;

    // The window moves by the pointer's offset from the anchor, in this component's coordinates. A
    // press at (50, 10) and a drag to (60, 12) move the window by (10, 2). After the move, the
    // pointer sits at the anchor again.
    window->setTopLeftPosition (window->getPosition() + position - pressPosition);
}

//==============================================================================
void Lib_Manager_Comp::paint (juce::Graphics& g)
{
    using namespace LibManagerLayout;

    const auto w = getWidth();

    g.fillAll (juce::Colour (EditorColours::libraryBackground));
    g.setColour (juce::Colour (EditorColours::libraryRule));
    g.fillRect (0, titleBandY, w, titleBandHeight);

    g.setColour (juce::Colour (0xffede9e9));
    g.setFont (getArialFont (titleFontHeight));
    g.drawText (getTitleText(), 0, titleBandY, w, titleBandHeight, juce::Justification::centred, true);
}

juce::String Lib_Manager_Comp::getTitleText() const
{
    auto title = "NV8 SE CHANNELS ARRANGEMENTS: " + pageTitle;
    const auto& store = plugin.getLibraryStore();

    // A file name appears only while the LIBRARY page exists and the store is showing a loaded
    // file rather than the default library.
    if (libraryPage != nullptr && ! store.showsDefaultLibrary())
    {
        title << " - " << store.getSourceFile().getFileName();

        if (store.hasUnsavedChanges())
            title << " (unsaved)";
    }

    return title;
}

void Lib_Manager_Comp::resized()
{
    using namespace LibManagerLayout;

    const auto w = getWidth(), h = getHeight();

    tools.setBounds (w - toolsRightInset, toolsY, toolsWidth, toolsHeight);

    // The page fills the width from y 50 down to h - 92 px. At the initial 620 px height it is 528
    // px tall and ends at 578, two pixels above DONE at 580.
    if (presetBankPage != nullptr)
        presetBankPage->setBounds (0, pageY, w, h - pageHeightInset);

    if (libraryPage != nullptr)
        libraryPage->setBounds (0, pageY, w, h - pageHeightInset);

    getButton (idPresetBank)->setBounds (presetBankX, pageButtonY, buttonWidth, buttonHeight);
    getButton (idLibrary)->setBounds (libraryX, pageButtonY, buttonWidth, buttonHeight);
    getButton (idDone)->setBounds (w - doneRightInset, h - doneBottomInset, buttonWidth, buttonHeight);

    // The prompt is resized to cover the whole component only while it is showing.
    if (prompt != nullptr && prompt->isVisible())
        prompt->setBounds (getLocalBounds());

    for (auto* b : buttons)
        b->repaint();
}
