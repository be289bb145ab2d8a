#pragma once

#include "arrangements/LibClass.h"
#include "arrangements/Plugin_Bank.h"
#include "widgets/KeyPlayClass.h"
#include "widgets/WinMovCan.h"

class VendraAudioProcessor;
class Lib_Manager_Win;

/** The content of the library window: a title band that drags the window, the PRESET BANK
    and LIBRARY buttons that switch between the two pages (only one exists at a time), and
    DONE and the close tool, which ask the owner to close the window.

    Closing is only asked for: eventCode becomes 1113 and a change message goes out; the
    owner deletes the window when that message arrives, after the click is over. Over
    unsaved changes of a loaded library, the window first asks whether to save them to
    their file, drop them, or stay open. The title names a loaded library's file.
*/
class Lib_Manager_Comp  : public juce::Component,
                          public LibButListener,
                          public juce::ChangeBroadcaster,
                          public winToolListener,
                          public textmsgListener
{
public:
    enum
    {
        idDone        = 1201,
        idPresetBank  = 1218,
        idLibrary     = 1217,
        closeRequest  = 1113,

        requestSaveOnClose   = 1295,     // the question before closing over unsaved changes
        requestCloseFailed   = 1296      // the notice that saving them failed
    };

    explicit Lib_Manager_Comp (VendraAudioProcessor& plugin);
    ~Lib_Manager_Comp() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void libButtonClicked (LibBut* button, int id) override;
    void winToolClicked (int tool) override;
    void textMessageAnswered (int requestId, int answerId) override;

    void showPresetBankPage();
    void showLibraryPage();

    /** The title band's drag by positions, for callers without a mouse. */
    void pressAt (juce::Point<int> position);
    void dragTo (juce::Point<int> position);

    //==============================================================================
    juce::String pageTitle;
    int eventCode = 0;
    Lib_Manager_Win* window = nullptr;

    Plugin_Bank* getPresetBankPage() const noexcept     { return presetBankPage.get(); }
    LibClass* getLibraryPage() const noexcept           { return libraryPage.get(); }
    LibBut* getButton (int id) const noexcept;
    WinMovCan& getWindowTools() noexcept                { return tools; }
    KeyPlayClass& getKeyPlayer() noexcept               { return *keyPlayer; }
    /** The window's own question, or nullptr before the first one. */
    TextInputCont* getPrompt() noexcept                 { return prompt.get(); }

    /** The text of the title band: the page, and on the LIBRARY page a loaded library's
        file, marked while it has unsaved changes. */
    juce::String getTitleText() const;

private:
    void requestClose();
    void close();
    TextInputCont& preparePrompt();

    VendraAudioProcessor& plugin;
    bool dragging = false;
    juce::Point<int> pressPosition;
    WinMovCan tools { false, false };
    juce::OwnedArray<LibBut> buttons;
    std::unique_ptr<Plugin_Bank> presetBankPage;
    std::unique_ptr<LibClass> libraryPage;
    std::unique_ptr<KeyPlayClass> keyPlayer;
    std::unique_ptr<TextInputCont> prompt;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Comp)
};
