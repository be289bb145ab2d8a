// The editor's first opening in a host's window on an X display: the host asks for the size,
// then opens the editor, and the first thing painted is the splash over the page. Linux only;
// skipped without a display.
#if defined (__linux__)

#include "HostDisplay.h"
#include "HostTestHelpers.h"
#include "VstHost.h"

#include <X11/Xutil.h>

#include <gtest/gtest.h>

namespace
{
    // The host's window shows this until the editor's first paint covers it.
    constexpr unsigned long hostWindowColour = 0xff00ff;

    unsigned long pixelAt (Display* display, Window window, int x, int y)
    {
        unsigned long pixel = hostWindowColour;

        if (auto* image = XGetImage (display, window, x, y, 1, 1, AllPlanes, ZPixmap))
        {
            pixel = XGetPixel (image, 0, 0) & 0xffffff;
            XDestroyImage (image);
        }

        return pixel;
    }

    int brightness (unsigned long pixel)
    {
        return (int) ((pixel >> 16) & 0xff) + (int) ((pixel >> 8) & 0xff) + (int) (pixel & 0xff);
    }

    /** Opens the editor as a host does (size first, then the opening) and returns the colour
        of its first paint at (x, height - 40); the host's colour when nothing was painted. */
    unsigned long firstPaintedPixel (VstHost& host, HostDisplay& x, Window& parent)
    {
        ERect* rect = nullptr;
        host.dispatch (effEditGetRect, 0, 0, &rect);

        if (rect == nullptr)
            return hostWindowColour;

        const auto width = rect->right - rect->left, height = rect->bottom - rect->top;
        parent = XCreateSimpleWindow (x.display, DefaultRootWindow (x.display), 0, 0,
                                      (unsigned) width, (unsigned) height, 0, 0, hostWindowColour);
        XMapWindow (x.display, parent);
        XSync (x.display, False);

        if (host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)) != 1)
            return hostWindowColour;

        unsigned long pixel = hostWindowColour;
        idleEditorUntil (host, x.display, 15000, [&]
        {
            pixel = pixelAt (x.display, parent, width / 2, height - 40);
            return pixel != hostWindowColour;
        });

        return pixel;
    }
}

TEST (HostEditor, TheFirstOpeningPaintsTheSplashOverThePage)
{
    HostDisplay x;

    if (x.display == nullptr)
        GTEST_SKIP() << "needs an X display";

    removePluginDataFolder();

    VstHost host (NV8_PLUGIN_PATH);
    ASSERT_TRUE (host.isLoaded());
    host.open();

    // Below the picture the splash shows only its dark veil; the page is lighter there.
    Window firstParent = 0, secondParent = 0;
    const auto first = firstPaintedPixel (host, x, firstParent);
    host.dispatch (effEditClose);
    const auto second = firstPaintedPixel (host, x, secondParent);
    host.dispatch (effEditClose);
    host.close();

    ASSERT_NE (first, hostWindowColour);
    ASSERT_NE (second, hostWindowColour);
    EXPECT_LT (brightness (first), brightness (second)) << std::hex << first << " " << second;

    for (auto window : { firstParent, secondParent })
        if (window != 0)
            XDestroyWindow (x.display, window);
}

#endif
