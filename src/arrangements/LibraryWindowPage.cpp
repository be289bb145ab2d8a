/*
 * Builds the parts both library pages share and keeps them working together. The page derived from
 * it hands over its list through attachList, which also creates the hidden preview, then styles
 * the list and adds its buttons. Each change the list broadcasts becomes a call to the derived
 * page's updateButtons and updatePreview. layOutPage fits the list, the buttons and any visible
 * prompt to the page's size. The prompt is made on the first question and reused after that;
 * styleList, layOutPage and showButtons dereference the list and the preview, so attachList must
 * come first.
 */
#include "arrangements/LibraryWindowPage.h"

#include "plugin/VendraAudioProcessor.h"
#include "widgets/EditorColours.h"

namespace
{
    // The page's geometry, in its own namespace: the sources are compiled in batches.
    namespace LibraryWindowPageLayout
    {
        // The list: its row height, number and name font heights, and its columns.
        constexpr int listRowHeight = 34, listColumnCount = 2;
        constexpr float listNumberFontHeight = 14.0f, listNameFontHeight = 15.0f;

        constexpr float buttonFontHeight = 12.0f;
        // Buttons start 120 pixels in from the right edge and are 100 wide, which leaves 20 pixels
        // between them and the edge.
        constexpr int buttonRightInset = 120, buttonWidth = 100;

        // The rule along the top, and the room left under the list.
        constexpr int ruleY = 4, ruleHeight = 2;
        // Height kept free below the list; the list takes only whole rows of what is left.
        constexpr int listBottomMargin = 20;

        // The preview right of the list.
        constexpr int previewGap = 10, previewHeight = 520;
    }
}

LibraryWindowPage::LibraryWindowPage (VendraAudioProcessor& p, const juce::String& defaultLibraryPath)
    : plugin (p), libraryPath (defaultLibraryPath)
{
}

LibraryWindowPage::~LibraryWindowPage() = default;

// Searches the buttons in the order addButtons made them; the first with the id wins, and nullptr
// comes back when none has it.
LibBut* LibraryWindowPage::getButton (int id) const noexcept
{
    for (auto* b : buttons)
        if (b->id == id)
            return b;

    return nullptr;
}

//==============================================================================
void LibraryWindowPage::attachList (ArrangementList& newList)
{
    // The page does not own the list; it keeps only its address, so the list must outlive the
    // page's use of it.
    list = &newList;
    addAndMakeVisible (newList);
    newList.addChangeListener (this);

    // Added after the list and hidden by addChildComponent, so as the later child it lies above
    // the list once it is shown.
    preview = std::make_unique<LibPreview>();
    addChildComponent (*preview);
}

void LibraryWindowPage::styleList()
{
    using namespace LibraryWindowPageLayout;

    list->setRowMetrics (listRowHeight, listNumberFontHeight, listNameFontHeight, listColumnCount);
    list->setColours (EditorColours::textDim, EditorColours::textBright, EditorColours::textSoft, 0xffffffff);
    list->setVisible (true);
    list->setBackgroundColour (juce::Colour (EditorColours::libraryBackground));
}

void LibraryWindowPage::addButtons (const ButtonPlace* places, int numPlaces, bool visible)
{
    using namespace LibraryWindowPageLayout;

    // Only the pointer is kept: layOutPage reads places[i] for the i-th button on every layout, so
    // the array must outlive the page and hold an entry for each button made here.
    placesOfButtons = places;

    for (int i = 0; i < numPlaces; ++i)
    {
        // Every button reports its clicks to this page, and the derived page answers them by id.
        auto* button = buttons.add (new LibBut (places[i].label, places[i].id, buttonFontHeight));
        addChildComponent (*button);
        button->setVisible (visible);
        button->addListener (this);
    }
}

//==============================================================================
void LibraryWindowPage::paint (juce::Graphics& g)
{
    using namespace LibraryWindowPageLayout;

    g.fillAll (juce::Colour (EditorColours::libraryBackground));
    g.setColour (juce::Colour (EditorColours::libraryRule));
    g.fillRect (0, ruleY, getWidth(), ruleHeight);
}

void LibraryWindowPage::layOutPage()
{
    using namespace LibraryWindowPageLayout;

    const auto w = getWidth(), h = getHeight();
    const auto rowHeight = list->getRowHeight();

    // The list's height is the page's height less the bottom margin, cut down to whole rows: for a
    // height of 600 and rows of 34, 580 becomes 578 (17 rows). jmax gives 0 when the remainder
    // arithmetic goes negative on very short pages.
    list->placeList (juce::jmax (0, (h - listBottomMargin) - (h - listBottomMargin) % rowHeight));

    for (int i = 0; i < buttons.size(); ++i)
    {
        const auto& place = placesOfButtons[i];
        // A button placed from the bottom gets y = height - place.y: APPLY at 80 on a 600-high
        // page sits at 520.
        buttons[i]->setBounds (w - buttonRightInset, place.fromBottom ? h - place.y : place.y, buttonWidth, buttonHeight);
        buttons[i]->repaint();
    }

    // The prompt follows the page's size only while it is shown.
    if (prompt != nullptr && prompt->isVisible())
        prompt->setBounds (getLocalBounds());
}

void LibraryWindowPage::showButtons (const std::function<bool (int id)>& shouldShow)
{
    for (auto* b : buttons)
    {
        const auto show = shouldShow (b->id);

        if (b->isVisible() != show)
            b->setVisible (show);
    }

    // Also with an empty list: the entry it showed may just have been deleted.
    preview->showArrangement ({}, true);
}

void LibraryWindowPage::showPreview (int width, const juce::Array<int>& programs, const juce::String& title)
{
    using namespace LibraryWindowPageLayout;

    // The preview starts previewGap to the right of the list's right edge, level with the list's
    // top.
    preview->setBounds (list->getRight() + previewGap, list->getY(), width, previewHeight);
    preview->setPrograms (programs, plugin.getEngine().getModel().getProgramBank());
    preview->showArrangement (title, false);
}

void LibraryWindowPage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != list)
        return;

    // Queued list events are thrown away unread, because the buttons and the preview are rebuilt
    // from the list's current selection.
    list->getEventQueue().clearQuick();
    updateButtons();
    updatePreview();
}

//==============================================================================
TextInputCont& LibraryWindowPage::preparePrompt (bool withText)
{
    if (prompt == nullptr)
    {
        prompt = std::make_unique<TextInputCont>();
        addChildComponent (*prompt);
        prompt->addListener (this);
    }

    // withText is handed to showOverParent for each question, so one prompt serves both plain and
    // text questions.
    prompt->showOverParent (withText);
    return *prompt;
}

void LibraryWindowPage::showPromptFor (const juce::String& message, const juce::String& cancelLabel,
                                       const juce::String& okLabel, const juce::String& noLabel, int requestId)
{
    // No text, and all three answers labelled by the caller.
    preparePrompt (false).setPrompt (message, {}, cancelLabel, okLabel, noLabel, requestId);
}

void LibraryWindowPage::showTextPrompt (const juce::String& message, const juce::String& text,
                                        const juce::String& cancelLabel, const juce::String& okLabel, int requestId)
{
    preparePrompt (true).setPrompt (message, text, cancelLabel, okLabel, {}, requestId);
}

void LibraryWindowPage::showNotice (const juce::String& message, int requestId)
{
    // Only an OK answer is offered; requestId comes back with it, so the page can tell this notice
    // from a question.
    preparePrompt (false).setPrompt (message, {}, {}, "OK", {}, requestId);
}
