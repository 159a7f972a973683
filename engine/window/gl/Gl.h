#pragma once
// OpenGL 3.3 core entry points. Debian's libGL (glvnd) exports every core function, so the
// prototypes are used as they are and no loader is needed. Include this instead of <GL/gl.h>.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
