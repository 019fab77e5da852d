#pragma once

#include <string>

// The GLSL ES 3.00 sources of the renderer's programs.
namespace toolkit::gl {

// Instanced rectangles: every instance is a box shaded by a signed distance (fills,
// gradients, borders, shadows, textured glyphs, images and masks), clipped to a
// rounded rectangle.
extern const char* const QUAD_VERTEX_SHADER;

// What a fragment program for boxes shades. A software rasteriser runs every branch of
// a shader for every pixel, so the common boxes get programs that hold only their own
// work: plain fills of axis-aligned boxes, glyphs from the mask atlas, and textures
// without rounded corners (colour glyphs, pictures, icons, paths, layers). Any shades
// every kind: rounded corners, borders, gradients and shadows.
enum class QuadShading { Solid, Mask, Texture, Any };

// The fragment shader for boxes of `shading`, clipped to a rectangle, or with
// `rounded_clip` to the rounded clip shapes of their instance and the clip table.
std::string quad_fragment_shader(QuadShading shading, bool rounded_clip);

// Triangles of tessellated paths in one colour, clipped the same way.
extern const char* const PATH_VERTEX_SHADER;
extern const char* const PATH_FRAGMENT_SHADER;

}  // namespace toolkit::gl
