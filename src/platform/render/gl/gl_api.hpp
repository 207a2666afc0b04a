#pragma once
// GL entry points as declared for the core profile. They resolve through
// GLVND's libOpenGL, which dispatches to whichever context is current, so
// the same calls drive desktop GL and OpenGL ES contexts. Only functions that
// both GL 3.3 core and GLES 3.0 have are used; in the browser they are
// WebGL2's, which is OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
