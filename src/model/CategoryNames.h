#pragma once

#include <juce_core/juce_core.h>

/** Name of a program's main category (record byte 30); other numbers give their digits. */
juce::String getCategoryName (int number);

/** Name of a subcategory (byte 31) within a main category; empty for pairs with no name. */
juce::String getSubcategoryName (int category, int subcategory);

/** Name of an effect category as the FX-chain chooser shows it (0-17; 18-20 empty). */
juce::String getEffectTypeName (int number);
