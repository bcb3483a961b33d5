// stb_image_write's code, for the test pictures. Its JPEG writer shifts
// negative numbers left, which the sanitizer build flags although the
// compilers here do what stb means: the build exempts this file, and this
// file alone, from that one check.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
