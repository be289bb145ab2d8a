#include "plugin/VendraAudioProcessor.h"

#include <gtest/gtest.h>

TEST (VendraAudioProcessor, ReportsItsIdentity)
{
    VendraAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Travenor VST");
    EXPECT_EQ (processor.getNumPrograms(), 64);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
}
