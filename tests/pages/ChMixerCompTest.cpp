#include "pages/ChMixerComp.h"
#include "pages/PageRendering.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"

#include <gtest/gtest.h>

namespace
{
    struct MixerPage  : public ::testing::Test
    {
        MixerPage()
        {
            getPluginDataFolder().deleteRecursively();
            processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);
            page = std::make_unique<ChMixerComp> (*processor);
        }

        ~MixerPage() override
        {
            page.reset();
            processor.reset();
            getPluginDataFolder().deleteRecursively();
        }

        ManualMidiClock clock;
        InMemoryMidiPortLayer layer { clock };
        std::unique_ptr<VendraAudioProcessor> processor;
        std::unique_ptr<ChMixerComp> page;
    };
}

TEST_F (MixerPage, RendersItsStrips)
{
    page->setPageBounds (0, 0, 996, 646);
    page->refreshProgramSlots();
    renderToPng (*page, "mixer-page-alone");
}
