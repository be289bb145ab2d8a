#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The file chooser of every arrangement file: a mode names the file type and title, a kind
    says open (98) or save (99). Saving adds the mode's extension to a typed name that lacks
    it and asks before an existing file at the final path is replaced.

    The dialog itself is a seam: tests install a Chooser that answers in its place (an empty
    answer is a cancel), so no test opens a real dialog.
*/
class FileMan  : public juce::Component
{
public:
    enum
    {
        browseOpen = 98,
        browseSave = 99
    };

    /** What a caller learns from a save: written, cancelled by the user, or failed. */
    enum class Outcome
    {
        done,
        cancelled,
        failed
    };

    FileMan();
    ~FileMan() override;

    /** The mode's pattern and title; an unknown mode gives neither. */
    void setMode (int mode);

    /** Runs the dialog of the kind and mode; true when a file was chosen, its full path
        then in chosenPath. False for a cancel or an unknown kind (chosenPath unchanged). */
    bool browse (int kind, int mode, const juce::String& defaultName);

    juce::StringArray wildcards;
    juce::String title;
    juce::String chosenPath;

    //==============================================================================
    /** The mode's extension with its dot (".fxb"), or empty for an unknown mode. */
    static juce::String extensionOf (int mode);

    /** The name with the extension added, unless it already ends with it (any case). */
    static juce::String withExtension (const juce::String& name, const juce::String& extension);

    //==============================================================================
    struct Request
    {
        int kind, mode;
        juce::String title, filter;
        juce::File start;
    };

    /** Answers a dialog: the path the user chose (relative to the start folder or full),
        or an empty text for a cancel. */
    using Chooser = std::function<juce::String (const Request&)>;

    /** Answers "replace the existing file?" for a final save path. */
    using OverwriteQuestion = std::function<bool (const juce::File&)>;

    /** Puts a scripted dialog in place of the real one while it lives. */
    class ScopedChooser
    {
    public:
        explicit ScopedChooser (Chooser chooser, OverwriteQuestion question = nullptr);
        ~ScopedChooser();

    private:
        Chooser previousChooser;
        OverwriteQuestion previousQuestion;

        JUCE_DECLARE_NON_COPYABLE (ScopedChooser)
    };

private:
    juce::String runDialog (const Request& request) const;
    bool confirmOverwrite (const juce::File& file) const;

    static Chooser& scriptedChooser();
    static OverwriteQuestion& scriptedQuestion();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileMan)
};
