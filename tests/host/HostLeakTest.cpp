// A Debug build of the plug-in, loaded in a host that opens the editor once (and closes it
// plainly or with a value menu open) and unloads it, leaves nothing for JUCE's leak detector
// to report. The host runs in a child process, whose
// exit destroys the plug-in's static objects, where the detector's counters report.
// Linux only; skipped without a display or with a plug-in built without the detector.
#if defined (__linux__)

#include "HostDisplay.h"
#include "HostTestHelpers.h"
#include "VstHost.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
    constexpr const char* childVariable = "NV8_HOST_OPEN_EDITOR_ONCE";
}

int openEditorOnceIfAsked()
{
    if (std::getenv (childVariable) == nullptr)
        return -1;

    HostDisplay x;

    if (x.display == nullptr)
        return 2;

    const auto root = DefaultRootWindow (x.display);
    Window parent = 0;

    {
        VstHost host (NV8_PLUGIN_PATH);

        if (! host.isLoaded())
            return 3;

        host.open();

        ERect* rect = nullptr;
        host.dispatch (effEditGetRect, 0, 0, &rect);

        if (rect == nullptr)
            return 4;

        parent = XCreateSimpleWindow (x.display, root, 0, 0, (unsigned) (rect->right - rect->left),
                                      (unsigned) (rect->bottom - rect->top), 0, 0, 0);
        XMapWindow (x.display, parent);
        XSync (x.display, False);

        if (host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)) != 1)
            return 5;

        // Long enough for the editor to lay out and paint its texts; or on until a value
        // menu is open.
        if (std::string (std::getenv (childVariable)) == "menu")
        {
            if (! openValueMenuInEditor (host, x))
                return 6;
        }
        else
        {
            idleEditorUntil (host, x.display, 1000, nullptr);
        }

        host.dispatch (effEditClose);
        idleEditorUntil (host, x.display, 200, nullptr);
        host.close();
    }

    XDestroyWindow (x.display, parent);
    return 0;
}

namespace
{
    /** Runs this program as the child that opens the editor once in the mode ("1" or "menu")
        and checks that it ended well and that the leak detector had nothing to say. */
    [[maybe_unused]] void expectTheChildLeavesNothing (const std::string& mode)
    {
        char self[PATH_MAX] = {};
        const auto length = ::readlink ("/proc/self/exe", self, sizeof (self) - 1);
        ASSERT_GT (length, 0);

        const auto command = std::string (childVariable) + "=" + mode + " '" + std::string (self, (size_t) length) + "' 2>&1";
        auto* child = ::popen (command.c_str(), "r");
        ASSERT_NE (child, nullptr);

        std::string output;
        char buffer[4096];

        for (size_t n; (n = std::fread (buffer, 1, sizeof (buffer), child)) > 0;)
            output.append (buffer, n);

        const auto status = ::pclose (child);

        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "status " << status << "\n" << output;
        EXPECT_EQ (output.find ("Leaked objects detected"), std::string::npos) << output;
        EXPECT_EQ (output.find ("Dangling pointer deletion"), std::string::npos) << output;
    }
}

TEST (HostLeaks, AnEditorOpenedOnceLeavesNothingForTheLeakDetectorAtUnload)
{
   #if ! NV8_PLUGIN_DEBUG
    GTEST_SKIP() << "the plug-in is not a Debug build: it has no leak detector";
   #else
    {
        HostDisplay x;

        if (x.display == nullptr)
            GTEST_SKIP() << "needs an X display for the editor";
    }

    expectTheChildLeavesNothing ("1");
   #endif
}

TEST (HostLeaks, AnEditorClosedWithAValueMenuOpenLeavesNothingForTheLeakDetectorAtUnload)
{
   #if ! NV8_PLUGIN_DEBUG
    GTEST_SKIP() << "the plug-in is not a Debug build: it has no leak detector";
   #else
    {
        HostDisplay x;

        if (x.display == nullptr || ! x.hasXTest)
            GTEST_SKIP() << "needs an X display with the XTEST extension";
    }

    expectTheChildLeavesNothing ("menu");
   #endif
}

#endif
