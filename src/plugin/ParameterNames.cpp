/*
 * Maps numeric name ids to display names through two switches, one for channel parameters
 * (200-217) and one for global parameters (400-410). An unknown id gives different results in the
 * two: the channel lookup returns readable fallback text, the global lookup returns an empty
 * string.
 */
#include "plugin/ParameterNames.h"

juce::String getChannelParameterName (int nameId)
{
    switch (nameId)
    {
        case 200: return "Insert";
        case 201: return "Insert Out";
        case 202: return "FX Alloc";
        case 203: return "AUX 1 FXC";
        case 204: return "Aux 1 Level";
        case 205: return "AUX 1 Out";
        case 206: return "AUX 2 FXC";
        case 207: return "Aux 2 Level";
        case 208: return "AUX 2 Out";
        case 209: return "Pan";
        case 210: return "Level";
        case 211: return "Program";
        case 212: return "Solo";
        case 213: return "Mute";
        case 215: return "Program Bank";
        case 216: return "RFU";
        case 217: return "Program No.";
        // Any id without a case gets a generated name, so this function never returns empty text;
        // for example, 214 has no case and gives "Index 214".
        default:  return "Index " + juce::String (nameId);
    }
}

juce::String getGlobalParameterName (int nameId)
{
    switch (nameId)
    {
        case 400: return "Playing Mode";
        case 401: return "Multi";
        case 402: return "AUX 1 Override";
        case 403: return "AUX 1 Ovr On/Off";
        case 404: return "AUX 1 Ovr Mod";
        case 405: return "AUX 2 Override";
        case 406: return "AUX 2 Ovr On/Off";
        case 407: return "AUX 2 Ovr Mod";
        case 408: return "Multi Prog No";
        case 409: return "Multi Bank No";
        case 410: return "RFU Multi";
        // Unlike the channel lookup, an unknown global id gives an empty string.
        default:  return {};
    }
}
