#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The file chooser of every arrangement file: a mode names the file type and title, a kind
    says open (98) or save (99). Saving adds the mode's extension to a typed name that lacks
    it and asks before an existing file at the final path is replaced.

    It never runs a nested modal loop: the dialog and the overwrite question answer through
    a callback, which never runs once this FileMan is gone.

    The dialog itself is a seam: tests install a Chooser that answers in its place (an empty
    answer is a cancel), so no test opens a real dialog. A scripted dialog or question can
    also stay open (answerLater) until the test answers it, as a user would, later.
*/
class FileMan  : public juce::Component
{
public:
    enum
    {
        browseOpen = 98,
        browseSave = 99
    };

    /** What a caller learns from a file action: done, cancelled by the user, a write that
        failed, a file of another kind that was not read, or one of the right kind that ends
        before anything in it is whole. */
    enum class Outcome
    {
        done,
        cancelled,
        failed,
        wrongKind,
        cutShort
    };

    FileMan();
    ~FileMan() override;

    /** The mode's pattern and title; an unknown mode gives neither. */
    void setMode (int mode);

    /** Opens the dialog of the kind and mode: onChosen (true) once a file was chosen (its full
        path then in chosenPath), onChosen (false) for a cancel (chosenPath unchanged). False,
        and no callback, for an unknown kind or while a dialog of this FileMan is still open. */
    bool browseAsync (int kind, int mode, const juce::String& defaultName, std::function<void (bool)> onChosen);

    /** True while a dialog or question of browseAsync waits for its answer. */
    bool isBrowsing() const noexcept                    { return browsing; }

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

    /** Answers "replace the existing file?" for a final save path: 0 keep, 1 replace, or
        answerLaterCode to leave the question open. */
    using OverwriteQuestion = std::function<int (const juce::File&)>;

    /** A scripted answer that leaves the dialog open until answerPendingDialog. */
    static juce::String answerLater()                   { return "\x01later"; }
    static constexpr int answerLaterCode = -1;

    /** Answers the scripted dialog or question left open; false when none is open. */
    static bool answerPendingDialog (const juce::String& answer);
    static bool answerPendingQuestion (bool replace);
    static bool hasPendingDialog();
    static bool hasPendingQuestion();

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
    using DialogAnswer = std::function<void (const juce::String&)>;
    using QuestionAnswer = std::function<void (bool)>;

    Request makeRequest (int kind, int mode, const juce::String& defaultName);
    juce::File finalFile (const Request& request, const juce::String& answer) const;
    void launchDialog (const Request& request, DialogAnswer answer);
    void askOverwrite (const juce::File& file, QuestionAnswer answer);

    static Chooser& scriptedChooser();
    static OverwriteQuestion& scriptedQuestion();
    static DialogAnswer& pendingDialog();
    static QuestionAnswer& pendingQuestion();

    std::unique_ptr<juce::FileChooser> dialog;
    std::unique_ptr<juce::AlertWindow> question;
    bool browsing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileMan)
};
