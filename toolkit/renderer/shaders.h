#pragma once

// The GLSL ES 3.00 sources of the renderer's two programs.
namespace toolkit::gl {

// Instanced rectangles: every instance is a box shaded by a signed distance (fills,
// gradients, borders, shadows, textured glyphs, images and masks), clipped to a
// rounded rectangle.
extern const char* const QUAD_VERTEX_SHADER;
extern const char* const QUAD_FRAGMENT_SHADER;

// Triangles of tessellated paths in one colour, clipped the same way.
extern const char* const PATH_VERTEX_SHADER;
extern const char* const PATH_FRAGMENT_SHADER;

}  // namespace toolkit::gl
