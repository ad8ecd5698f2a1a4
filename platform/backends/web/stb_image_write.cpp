// The PNG writer's code (the desktop links Debian's libstb; the page compiles it in).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
