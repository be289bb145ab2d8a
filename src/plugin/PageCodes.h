#pragma once

/** The codes the engine keeps for the page shown over the editor's content area. Showing a
    page moves the current code to the previous one; closing a page reopens the previous one.
*/
namespace PageCode
{
    enum
    {
        none = 0,
        controls = 111,
        mixer = 113,
        algorithms = 116,
        fxChains = 117,
        keyMaps = 118,
        intonationTables = 119,
        shiftPatterns = 120,
        velocityPatterns = 121,
        programPage = 122,
        multis = 123,
        songs = 124
    };
}
