// The VST 2 interface comes from the system's fst headers.
//
// fst gives the host opcodes it has not confirmed placeholder numbers above 100000. The
// framework's wrapper sends two of them to the host (display update and I/O change): under
// their placeholder numbers no host would understand them, so they get the numbers hosts use.
#define audioMasterIOChanged      audioMasterIOChanged_placeholder
#define audioMasterUpdateDisplay  audioMasterUpdateDisplay_placeholder
#include <pluginterfaces/fst/aeffect.h>
#undef audioMasterIOChanged
#undef audioMasterUpdateDisplay

constexpr AudioMasterOpcodesX audioMasterIOChanged      = (AudioMasterOpcodesX) 13;
constexpr AudioMasterOpcodesX audioMasterUpdateDisplay  = (AudioMasterOpcodesX) 42;
