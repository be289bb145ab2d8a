#include "arrangements/FileMan.h"

namespace
{
    struct ModeEntry
    {
        int mode;
        const char* extension;
        const char* title;
    };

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

    const ModeEntry* findMode (int mode)
    {
        for (auto& m : modes)
            if (m.mode == mode)
                return &m;

        return nullptr;
    }

    juce::File startFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    }
}

FileMan::FileMan() = default;
FileMan::~FileMan() = default;

//==============================================================================
void FileMan::setMode (int mode)
{
    wildcards.clear();
    title.clear();

    if (auto* m = findMode (mode))
    {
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

juce::String FileMan::withExtension (const juce::String& name, const juce::String& extension)
{
    // A dot in the name ("Live 1.25") is no extension: only the mode's own one counts.
    if (extension.isEmpty() || name.endsWithIgnoreCase (extension))
        return name;

    return name + extension;
}

bool FileMan::browse (int kind, int mode, const juce::String& defaultName)
{
    if (kind != browseOpen && kind != browseSave)
        return false;

    setMode (mode);

    auto filter = wildcards.joinIntoString (";");

    if (filter.trim().isEmpty())
        filter = "*";

    const Request request { kind, mode, title, filter,
                            kind == browseSave ? startFolder().getChildFile (defaultName) : startFolder() };

    const auto answer = runDialog (request);

    if (answer.isEmpty())
        return false;

    auto chosen = startFolder().getChildFile (answer);

    if (kind == browseSave)
    {
        chosen = chosen.getParentDirectory().getChildFile (withExtension (chosen.getFileName(), extensionOf (mode)));

        // The question is about the file that will really be written.
        if (chosen.exists() && ! confirmOverwrite (chosen))
            return false;
    }

    chosenPath = chosen.getFullPathName();
    return true;
}

//==============================================================================
juce::String FileMan::runDialog (const Request& request) const
{
    if (auto& chooser = scriptedChooser())
        return chooser (request);

    juce::FileChooser dialog (request.title, request.start, request.filter, true);

    const auto dialogFlags = juce::FileBrowserComponent::canSelectFiles
                     | (request.kind == browseSave ? juce::FileBrowserComponent::saveMode
                                                   : juce::FileBrowserComponent::openMode);

   #if JUCE_MODAL_LOOPS_PERMITTED
    if (dialog.showDialog (dialogFlags, nullptr))
        return dialog.getResult().getFullPathName();
   #else
    juce::ignoreUnused (dialogFlags);
   #endif

    return {};
}

bool FileMan::confirmOverwrite (const juce::File& file) const
{
    if (scriptedChooser())
        return scriptedQuestion() == nullptr || scriptedQuestion() (file);

   #if JUCE_MODAL_LOOPS_PERMITTED
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, title,
                                               "\"" + file.getFileName() + "\" already exists. Replace it?",
                                               "Replace", "Cancel", nullptr, nullptr);
   #else
    juce::ignoreUnused (file);
    return false;
   #endif
}

FileMan::Chooser& FileMan::scriptedChooser()
{
    static Chooser chooser;
    return chooser;
}

FileMan::OverwriteQuestion& FileMan::scriptedQuestion()
{
    static OverwriteQuestion question;
    return question;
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
    scriptedChooser() = std::move (previousChooser);
    scriptedQuestion() = std::move (previousQuestion);
}
