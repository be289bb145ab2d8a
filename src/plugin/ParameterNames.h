#pragma once

#include <juce_core/juce_core.h>

/** Names of the channel parameters by name id (200-217). */
juce::String getChannelParameterName (int nameId);

/** Names of the global parameters by name id (400-410). */
juce::String getGlobalParameterName (int nameId);
