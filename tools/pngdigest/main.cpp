// Prints the digest of each PNG file named on the command line as the native build decodes
// it, one "file: WxH digest" line each; the browser test compares the page's with these.
#include <cstdio>

#include "hosts/common/PictureDigest.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        std::printf("%s: %s\n", argv[i], host::pictureDigest(argv[i]).c_str());
    return 0;
}
