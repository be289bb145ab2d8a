/*
 * Turns an arrangement file mode and an open or save kind into a file dialog, runs it without a
 * nested modal loop and reports the result through a callback. browseAsync builds the Request from
 * the mode table, launchDialog gets an answer, finalFile turns it into a file, and a save onto an
 * existing file goes through askOverwrite first. Callbacks check a SafePointer, so they do nothing
 * once this FileMan is gone, and the browsing flag blocks a second dialog until finish clears it.
 * Tests replace both windows with process-wide scripted functions, whose answers can be parked
 * until answerPendingDialog or answerPendingQuestion delivers them.
 */
#include "arrangements/FileMan.h"

namespace
{
    struct ModeEntry
    {
        int mode;
        const char* extension;
        const char* title;
    };

    // Each open mode is its save mode minus 100 and shares its extension; only the title tells the
    // two apart.
    constexpr ModeEntry modes[] =
    {
        { 8,   ".nv8searr",    "Load Arrangement" },
        { 108, ".nv8searr",    "Save Arrangement" },
        { 9,   ".nv8searrlib", "Load Arrangements" },
        { 109, ".nv8searrlib", "Save Arrangements" },
        { 10,  ".fxb",         "Load Arrangement Bank" },
        { 110, ".fxb",         "Save Arrangement Bank" },
        { 11,  ".fxp",         "Load VST Program" },
        { 111, ".fxp",         "Save VST Program" }
    };

    // Returns nullptr for any other mode, which callers treat as no pattern, no title and no
    // extension.
    const ModeEntry* findMode (int mode)
    {
        for (auto& m : modes)
            if (m.mode == mode)
                return &m;

        return nullptr;
    }

    // Every request starts here, and a relative answer is resolved against this folder too.
    juce::File startFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    }
}

FileMan::FileMan() = default;

FileMan::~FileMan()
{
    // An open dialog or question goes with its owner; its answer reaches nobody.
    dialog.reset();
    question.reset();
}

//==============================================================================
void FileMan::setMode (int mode)
{
    // Cleared first, so an unknown mode leaves both empty instead of keeping the previous mode's
    // values.
    wildcards.clear();
    title.clear();

    if (auto* m = findMode (mode))
    {
        // For example, mode 10 gives the pattern "*.fxb" and the title "Load Arrangement Bank".
        wildcards.add (juce::String ("*") + m->extension);
        title = m->title;
    }
}

juce::String FileMan::extensionOf (int mode)
{
    if (auto* m = findMode (mode))
        return m->extension;

    return {};
}

// For example, "Song" with ".fxb" gives "Song.fxb", and "Song.FXB" stays as it is.
juce::String FileMan::withExtension (const juce::String& name, const juce::String& extension)
{
    // A dot in the name ("Live 1.25") is no extension: only the mode's own one counts.
    if (extension.isEmpty() || name.endsWithIgnoreCase (extension))
        return name;

    return name + extension;
}

FileMan::Request FileMan::makeRequest (int kind, int mode, const juce::String& defaultName)
{
    setMode (mode);

    auto filter = wildcards.joinIntoString (";");

    // An unknown mode has no wildcard, so the filter "*" lets the dialog show every file.
    if (filter.trim().isEmpty())
        filter = "*";

    // A save starts on the default name inside the start folder; an open starts on the folder
    // itself.
    return { kind, mode, title, filter,
             kind == browseSave ? startFolder().getChildFile (defaultName) : startFolder() };
}

juce::File FileMan::finalFile (const Request& request, const juce::String& answer) const
{
    auto chosen = startFolder().getChildFile (answer);

    // Only a save gets the extension: answering "Live 1.25" in mode 108 gives "Live 1.25.nv8searr"
    // in the same folder.
    if (request.kind == browseSave)
        chosen = chosen.getParentDirectory().getChildFile (withExtension (chosen.getFileName(), extensionOf (request.mode)));

    return chosen;
}

bool FileMan::browseAsync (int kind, int mode, const juce::String& defaultName, std::function<void (bool)> onChosen)
{
    // Fails while this FileMan's earlier dialog or overwrite question still waits for an answer.
    if ((kind != browseOpen && kind != browseSave) || browsing)
        return false;

    browsing = true;
    const auto request = makeRequest (kind, mode, defaultName);
    juce::Component::SafePointer<FileMan> self (this);

    launchDialog (request, [self, request, onChosen] (const juce::String& answer)
    {
        if (self == nullptr)
            return;

        // Every path ends here: finish clears browsing, records a non-empty file in chosenPath and
        // reports whether a file was chosen. An empty File means cancel.
        auto finish = [self, onChosen] (const juce::File& chosen)
        {
            if (self == nullptr)
                return;

            self->browsing = false;

            if (chosen != juce::File())
                self->chosenPath = chosen.getFullPathName();

            if (onChosen != nullptr)
                onChosen (chosen != juce::File());
        };

        if (answer.isEmpty())
        {
            finish ({});
            return;
        }

        const auto chosen = self->finalFile (request, answer);

        // Opens, and saves to new paths, finish at once; only a save onto an existing file is
        // asked about.
        if (request.kind != browseSave || ! chosen.exists())
        {
            finish (chosen);
            return;
        }

        // A "keep" answer becomes an empty File, so it ends as a cancel and chosenPath stays
        // unchanged.
        self->askOverwrite (chosen, [chosen, finish] (bool replace) { finish (replace ? chosen : juce::File()); });
    });

    return true;
}

void FileMan::launchDialog (const Request& request, DialogAnswer answer)
{
    // With a script installed, no window opens. The script's text is the answer, unless it is
    // answerLater; then the callback is parked as the single pending dialog.
    if (auto& chooser = scriptedChooser())
    {
        const auto text = chooser (request);

        if (text == answerLater())
            pendingDialog() = std::move (answer);
        else
            answer (text);

        return;
    }

    // The dialog belongs to this FileMan: deleting it closes the dialog without an answer.
    dialog = std::make_unique<juce::FileChooser> (request.title, request.start, request.filter, true);

    const auto dialogFlags = juce::FileBrowserComponent::canSelectFiles
                     | (request.kind == browseSave ? juce::FileBrowserComponent::saveMode
                                                   : juce::FileBrowserComponent::openMode);

    dialog->launchAsync (dialogFlags, [answer] (const juce::FileChooser& fc)
    {
        const auto result = fc.getResult();
        answer (result == juce::File() ? juce::String() : result.getFullPathName());
    });
}

void FileMan::askOverwrite (const juce::File& file, QuestionAnswer answer)
{
    // Questions are scripted whenever the dialog is. With no scripted question the reply is 1, so
    // a scripted save replaces the existing file.
    if (scriptedChooser())
    {
        const auto reply = scriptedQuestion() != nullptr ? scriptedQuestion() (file) : 1;

        if (reply == answerLaterCode)
            pendingQuestion() = std::move (answer);
        else
            answer (reply != 0);

        return;
    }

    question = std::make_unique<juce::AlertWindow> (title, "\"" + file.getFileName() + "\" already exists. Replace it?",
                                                     juce::MessageBoxIconType::WarningIcon);
    question->addButton ("Replace", 1, juce::KeyPress (juce::KeyPress::returnKey));
    question->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // Deleting the FileMan deletes the question; its late answer then finds nobody.
    juce::Component::SafePointer<FileMan> self (this);
    // The final false keeps the modal manager from deleting the window, which this FileMan owns
    // through question.
    question->enterModalState (true, juce::ModalCallbackFunction::create ([self, answer] (int result)
    {
        if (self == nullptr)
            return;

        if (self->question != nullptr)
            self->question->setVisible (false);

        // Only Replace (result 1) replaces; Cancel, Escape and any other dismissal keep the file.
        answer (result == 1);
    }), false);
}

//==============================================================================
FileMan::Chooser& FileMan::scriptedChooser()
{
    // Function-local statics: one script and one pending answer of each kind, shared by every
    // FileMan in the process.
    static Chooser chooser;
    return chooser;
}

FileMan::OverwriteQuestion& FileMan::scriptedQuestion()
{
    static OverwriteQuestion question;
    return question;
}

FileMan::DialogAnswer& FileMan::pendingDialog()
{
    static DialogAnswer answer;
    return answer;
}

FileMan::QuestionAnswer& FileMan::pendingQuestion()
{
    static QuestionAnswer answer;
    return answer;
}

bool FileMan::hasPendingDialog()        { return pendingDialog() != nullptr; }
bool FileMan::hasPendingQuestion()      { return pendingQuestion() != nullptr; }

bool FileMan::answerPendingDialog (const juce::String& answer)
{
    // The callback is moved out and cleared before it runs, so a new dialog it opens can park its
    // own answer.
    auto pending = std::move (pendingDialog());
    pendingDialog() = nullptr;

    if (pending == nullptr)
        return false;

    pending (answer);
    return true;
}

bool FileMan::answerPendingQuestion (bool replace)
{
    auto pending = std::move (pendingQuestion());
    pendingQuestion() = nullptr;

    if (pending == nullptr)
        return false;

    pending (replace);
    return true;
}

//==============================================================================
FileMan::ScopedChooser::ScopedChooser (Chooser chooser, OverwriteQuestion question)
    : previousChooser (std::move (scriptedChooser())), previousQuestion (std::move (scriptedQuestion()))
{
    scriptedChooser() = std::move (chooser);
    scriptedQuestion() = std::move (question);
}

FileMan::ScopedChooser::~ScopedChooser()
{
    // Answers still parked are dropped unanswered, so the next scope never receives them.
    pendingDialog() = nullptr;
    pendingQuestion() = nullptr;

    scriptedChooser() = std::move (previousChooser);
    scriptedQuestion() = std::move (previousQuestion);
}
