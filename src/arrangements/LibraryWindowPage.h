#pragma once

#include "arrangements/ArrangementList.h"
#include "arrangements/LibPreview.h"
#include "arrangements/TextInputCont.h"

class VendraAudioProcessor;

/** What the two pages of the library window share: a list of arrangements on the left, the
    preview of the selected one beside it, a column of buttons on the right (each placed from
    the top or from the bottom edge), and the prompt that asks questions over the whole page.

    The page built on it creates its list, hands it over with attachList, sets its columns,
    then calls styleList and addButtons. Message thread only.
*/
class LibraryWindowPage  : public juce::Component,
                           public LibButListener,
                           public textmsgListener,
                           public juce::ChangeListener,
                           public juce::ChangeBroadcaster
{
public:
    /** A button right of the list: y from the top, or from the bottom edge. */
    struct ButtonPlace
    {
        const char* label;
        int id;
        bool fromBottom;
        int y;
    };

    enum
    {
        requestWriteFailed = 1290,      // the prompt that tells a failed write
        requestNotice      = 1291       // the prompt that tells a short notice
    };

    static constexpr int buttonHeight = 34;

    LibraryWindowPage (VendraAudioProcessor& plugin, const juce::String& defaultLibraryPath);
    ~LibraryWindowPage() override;

    /** Shows and hides the buttons by what the list holds, and hides the preview. */
    virtual void updateButtons() = 0;
    /** Fills and shows the preview for the selected entry; nothing while none is selected. */
    virtual void updatePreview() = 0;

    void showTextPrompt (const juce::String& message, const juce::String& text,
                         const juce::String& cancelLabel, const juce::String& okLabel, int requestId);

    void paint (juce::Graphics& g) override;
    /** The list's words are not looked at: the page reads the list's selection. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    //==============================================================================
    LibPreview& getPreview() noexcept                   { return *preview; }
    /** The prompt, or nullptr before the first question. */
    TextInputCont* getPrompt() noexcept                 { return prompt.get(); }
    /** The button of an id, or nullptr. */
    LibBut* getButton (int id) const noexcept;

protected:
    /** Adds the list and, above it, the hidden preview; the page hears the list's changes. */
    void attachList (ArrangementList& list);
    /** The rows' metrics and colours, shared by both pages. */
    void styleList();
    void addButtons (const ButtonPlace* places, int numPlaces, bool visible);
    /** The list's whole rows in the page's height, the buttons in their places and the prompt
        over the page. */
    void layOutPage();

    /** Shows the buttons for which shouldShow is true, hides the others (only those that change
        are touched), and hides the preview until the next updatePreview. */
    void showButtons (const std::function<bool (int id)>& shouldShow);
    /** The preview beside the list, width x 520, with the arrangement's programs and title. */
    void showPreview (int width, const juce::Array<int>& programs, const juce::String& title);

    TextInputCont& preparePrompt (bool withText);
    void showPromptFor (const juce::String& message, const juce::String& cancelLabel,
                        const juce::String& okLabel, const juce::String& noLabel, int requestId);
    /** A short message in the prompt, answered with OK. */
    void showNotice (const juce::String& message, int requestId);

    VendraAudioProcessor& plugin;
    juce::String libraryPath;

private:
    ArrangementList* list = nullptr;
    const ButtonPlace* placesOfButtons = nullptr;
    std::unique_ptr<LibPreview> preview;
    std::unique_ptr<TextInputCont> prompt;
    juce::OwnedArray<LibBut> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryWindowPage)
};
