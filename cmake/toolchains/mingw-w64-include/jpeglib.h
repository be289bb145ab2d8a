// JUCE's JPEG loader includes jpeglib.h inside its own namespace and names the library's
// boolean type there. libjpeg's Windows configuration leaves that type to rpcndr.h once
// windows.h has been read, so it is declared here, in whatever scope includes this header.
// (No include guard: each including scope needs its own declaration.)
typedef unsigned char boolean;

#include_next <jpeglib.h>
