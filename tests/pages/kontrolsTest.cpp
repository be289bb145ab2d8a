#include "pages/kontrols.h"
#include "pages/PageRendering.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"

#include <gtest/gtest.h>

namespace
{
    struct ControlsPage  : public ::testing::Test
    {
        ControlsPage()
        {
            getPluginDataFolder().deleteRecursively();
            processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);
            page = std::make_unique<kontrols> (*processor);
        }

        ~ControlsPage() override
        {
            page.reset();
            processor.reset();
            getPluginDataFolder().deleteRecursively();
        }

        ManualMidiClock clock;
        InMemoryMidiPortLayer layer { clock };
        std::unique_ptr<VendraAudioProcessor> processor;
        std::unique_ptr<kontrols> page;
    };
}

TEST_F (ControlsPage, Renders)
{
    page->selectChannel (0);
    page->setPageBounds (0, 0, 996, 800);
    page->refreshAllControls();
    renderToPng (*page, "controls-page-alone");
}

TEST_F (ControlsPage, MiniatureZoom)
{
    ChannelCntrClass mini (6);
    mini.setScale (1.0f, 0, 0);
    const int values[] = { 0, 0, 0, 0, 0, 30, 64, 100, 127 };

    for (int k = 0; k < 9; ++k)
        mini.setIndicatorValue (k, values[k]);

    mini.setPitchValue (100);
    mini.setModValue (20);
    renderToPng (mini, "miniature-zoom", 4.0f);
}
