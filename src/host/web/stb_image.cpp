// The desktop links the system's stb library; here the one decoder that is needed is compiled in.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
