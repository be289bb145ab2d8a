// The VST 2 interface comes from the system's fst headers.
#include <pluginterfaces/fst/aeffect.h>
