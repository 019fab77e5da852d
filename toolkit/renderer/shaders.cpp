#include "toolkit/renderer/shaders.h"

#include <string_view>

namespace toolkit::gl {

#define KESTROV_GLSL_HEADER "#version 300 es\nprecision highp float;\n"

// Distance from `p` to a rectangle (origin, size) whose corners have the radii
// `r` (top-left, top-right, bottom-right, bottom-left); negative inside.
#define KESTROV_GLSL_SDF                                                              \
  "float rounded_rect_distance(vec2 p, vec4 rect, vec4 r) {\n"                        \
  "  vec2 half_size = rect.zw * 0.5;\n"                                               \
  "  vec2 q = p - (rect.xy + half_size);\n"                                           \
  "  float radius = q.x < 0.0 ? (q.y < 0.0 ? r.x : r.w) : (q.y < 0.0 ? r.y : r.z);\n" \
  "  radius = min(radius, min(half_size.x, half_size.y));\n"                          \
  "  vec2 d = abs(q) - half_size + radius;\n"                                         \
  "  return min(max(d.x, d.y), 0.0) + length(max(d, 0.0)) - radius;\n"                \
  "}\n"                                                                               \
  "float clip_coverage(vec2 p, vec4 clip, vec4 radii) {\n"                            \
  "  return clamp(0.5 - rounded_rect_distance(p, clip, radii), 0.0, 1.0);\n"          \
  "}\n"

const char* const QUAD_VERTEX_SHADER = KESTROV_GLSL_HEADER R"(
uniform vec2 u_viewport;
layout(location = 0) in vec4 a_rect;
layout(location = 1) in vec4 a_radii;
layout(location = 2) in vec4 a_borders;
layout(location = 3) in vec4 a_color0;
layout(location = 4) in vec4 a_color1;
layout(location = 5) in vec4 a_params;
layout(location = 6) in vec4 a_extra;
layout(location = 7) in vec4 a_clip;
layout(location = 8) in vec4 a_clip_radii;
out vec2 v_pos;
flat out vec4 v_rect;
flat out vec4 v_radii;
flat out vec4 v_borders;
flat out vec4 v_color0;
flat out vec4 v_color1;
flat out vec4 v_params;
flat out vec4 v_extra;
flat out vec4 v_clip;
flat out vec4 v_clip_radii;
out vec2 v_uv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  v_pos = a_rect.xy + corner * a_rect.zw;
  if (int(a_params.x + 0.5) == 6 && a_params.y != 0.0) {
    // A turned icon: the box rotates (clockwise) about its centre.
    vec2 centre = a_rect.xy + a_rect.zw * 0.5;
    vec2 d = v_pos - centre;
    float s = sin(a_params.y), c = cos(a_params.y);
    v_pos = centre + vec2(d.x * c - d.y * s, d.x * s + d.y * c);
  }
  v_uv = mix(a_extra.xy, a_extra.zw, corner);
  v_rect = a_rect; v_radii = a_radii; v_borders = a_borders; v_color0 = a_color0;
  v_color1 = a_color1; v_params = a_params; v_extra = a_extra; v_clip = a_clip;
  v_clip_radii = a_clip_radii;
  vec2 ndc = v_pos / u_viewport * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

namespace {

const char* const QUAD_FRAGMENT_BODY = KESTROV_GLSL_SDF R"(
uniform sampler2D u_mask_atlas;
uniform sampler2D u_color_texture;
// Further rounded clip shapes: a rectangle and its radii, two texels each.
uniform highp sampler2D u_clip_shapes;
in vec2 v_pos;
flat in vec4 v_rect;
flat in vec4 v_radii;
flat in vec4 v_borders;
flat in vec4 v_color0;
flat in vec4 v_color1;
flat in vec4 v_params;
flat in vec4 v_extra;
flat in vec4 v_clip;
flat in vec4 v_clip_radii;
in vec2 v_uv;
out vec4 frag_color;

const float PI = 3.14159265;

vec4 premultiply(vec4 c) { return vec4(c.rgb * c.a, c.a); }

float coverage(vec4 rect, vec4 radii) {
  return clamp(0.5 - rounded_rect_distance(v_pos, rect, radii), 0.0, 1.0);
}

// A Gaussian-blurred rounded rectangle: exact along x, sampled along y.
vec2 erf2(vec2 x) {
  vec2 s = sign(x), a = abs(x);
  x = 1.0 + (0.278393 + (0.230389 + 0.078108 * (a * a)) * a) * a;
  x *= x;
  return s - s / (x * x);
}
float gaussian(float x, float sigma) {
  return exp(-(x * x) / (2.0 * sigma * sigma)) / (sqrt(2.0 * PI) * sigma);
}
float shadow_x(float x, float y, float sigma, float corner, vec2 half_size) {
  float delta = min(half_size.y - corner - abs(y), 0.0);
  float curved = half_size.x - corner + sqrt(max(0.0, corner * corner - delta * delta));
  vec2 integral = 0.5 + 0.5 * erf2((x + vec2(-curved, curved)) * (sqrt(0.5) / sigma));
  return integral.y - integral.x;
}
float blurred_coverage(vec4 rect, vec4 radii, float sigma) {
  if (sigma < 0.05) return coverage(rect, radii);
  vec2 half_size = rect.zw * 0.5;
  vec2 p = v_pos - (rect.xy + half_size);
  float corner = p.x < 0.0 ? (p.y < 0.0 ? radii.x : radii.w) : (p.y < 0.0 ? radii.y : radii.z);
  corner = min(corner, min(half_size.x, half_size.y));
  float low = p.y - half_size.y;
  float high = p.y + half_size.y;
  float start = clamp(-3.0 * sigma, low, high);
  float end = clamp(3.0 * sigma, low, high);
  float step = (end - start) / 4.0;
  float y = start + step * 0.5;
  float value = 0.0;
  for (int i = 0; i < 4; i++) {
    value += shadow_x(p.x, p.y - y, sigma, corner, half_size) * gaussian(y, sigma) * step;
    y += step;
  }
  return value;
}

// Coverage of an axis-aligned box: rounded_rect_distance's for radii of 0, without the
// corner lookup.
float box_coverage(vec4 rect) {
  vec2 half_size = rect.zw * 0.5;
  vec2 d = abs(v_pos - (rect.xy + half_size)) - half_size;
  return clamp(0.5 - (min(max(d.x, d.y), 0.0) + length(max(d, 0.0))), 0.0, 1.0);
}

void main() {
  vec4 color;
#if defined(SHADE_SOLID)
  color = premultiply(v_color0) * box_coverage(v_rect);
#elif defined(SHADE_MASK)
  color = premultiply(v_color0) * texture(u_mask_atlas, v_uv).r;
#elif defined(SHADE_TEXTURE)
  vec4 texel = texture(u_color_texture, v_uv);
  if (int(v_params.x + 0.5) == 5) {
    color = texel * v_color0.a * box_coverage(v_rect);
  } else {
    color = premultiply(v_color0) * texel.a;
  }
#else
  int kind = int(v_params.x + 0.5);
  if (kind == 0) {
    // Background and borders; the border colour is drawn over the background.
    float outer = coverage(v_rect, v_radii);
    vec4 b = v_borders;  // top, right, bottom, left
    vec4 inner_rect = vec4(v_rect.x + b.w, v_rect.y + b.x, v_rect.z - b.y - b.w,
                           v_rect.w - b.x - b.z);
    vec4 inner_radii = max(v_radii - vec4(max(b.w, b.x), max(b.x, b.y), max(b.y, b.z),
                                          max(b.z, b.w)), 0.0);
    float inner = (inner_rect.z > 0.0 && inner_rect.w > 0.0) ? coverage(inner_rect, inner_radii) : 0.0;
    float border = outer * (1.0 - inner);
    if (v_params.y > 0.5 && border > 0.0) {
      // Dashes along the nearest side, each twice the side's width long.
      float dl = v_pos.x - v_rect.x, dr = v_rect.x + v_rect.z - v_pos.x;
      float dt = v_pos.y - v_rect.y, db = v_rect.y + v_rect.w - v_pos.y;
      float m = min(min(dl, dr), min(dt, db));
      float along = (m == dt || m == db) ? dl : dt;
      float width = (m == dt) ? b.x : (m == db) ? b.z : (m == dl) ? b.w : b.y;
      float period = max(width, 1.0) * 2.0;
      if (mod(along, 2.0 * period) >= period) border = 0.0;
    }
    vec4 background = premultiply(v_color0) * outer * inner;
    if (inner_rect.z <= 0.0 || inner_rect.w <= 0.0) background = vec4(0.0);
    vec4 edge = premultiply(v_color1) * border;
    color = edge + background * (1.0 - edge.a);
  } else if (kind == 1) {
    // Linear gradient: angle in v_params.y (degrees, 0 upwards), stops in v_borders.xy.
    float angle = radians(v_params.y);
    vec2 dir = vec2(sin(angle), -cos(angle));
    float len = abs(v_rect.z * dir.x) + abs(v_rect.w * dir.y);
    float t = dot(v_pos - (v_rect.xy + v_rect.zw * 0.5), dir) / max(len, 0.001) + 0.5;
    t = clamp((t - v_borders.x) / max(v_borders.y - v_borders.x, 0.0001), 0.0, 1.0);
    color = mix(premultiply(v_color0), premultiply(v_color1), t) * coverage(v_rect, v_radii);
  } else if (kind == 2) {
    // Drop shadow of the shape in v_extra, blur sigma in v_params.y.
    color = premultiply(v_color0) * blurred_coverage(v_extra, v_radii, v_params.y);
  } else if (kind == 3) {
    // Inset shadow: inside the box, where the (blurred) inner shape does not reach.
    float box = coverage(v_rect, v_radii);
    float hole = blurred_coverage(v_extra, v_borders, v_params.y);
    color = premultiply(v_color0) * box * (1.0 - hole);
  } else if (kind == 4) {
    // Coverage from the mask atlas (glyphs), in the colour.
    color = premultiply(v_color0) * texture(u_mask_atlas, v_uv).r;
  } else if (kind == 5) {
    // Premultiplied colour pixels (colour glyphs, images) at an opacity.
    color = texture(u_color_texture, v_uv) * v_color0.a * coverage(v_rect, v_radii);
  } else {
    // A mask's alpha (SVG icons) filled with the colour.
    color = premultiply(v_color0) * texture(u_color_texture, v_uv).a;
  }
#endif
#if defined(ROUNDED_CLIP)
  float clip = clip_coverage(v_pos, v_clip, v_clip_radii);
  int first = int(v_params.z + 0.5), count = int(v_params.w + 0.5);
  int width = textureSize(u_clip_shapes, 0).x;
  for (int i = 0; i < count; i++) {
    int texel = 2 * (first + i);
    vec4 rect = texelFetch(u_clip_shapes, ivec2(texel % width, texel / width), 0);
    vec4 radii = texelFetch(u_clip_shapes, ivec2((texel + 1) % width, (texel + 1) / width), 0);
    clip *= clip_coverage(v_pos, rect, radii);
  }
#else
  float clip = box_coverage(v_clip);
#endif
  frag_color = color * clip;
}
)";

}  // namespace

std::string quad_fragment_shader(QuadShading shading, bool rounded_clip) {
  std::string source = KESTROV_GLSL_HEADER;
  switch (shading) {
    case QuadShading::Solid:
      source += "#define SHADE_SOLID\n";
      break;
    case QuadShading::Mask:
      source += "#define SHADE_MASK\n";
      break;
    case QuadShading::Texture:
      source += "#define SHADE_TEXTURE\n";
      break;
    case QuadShading::Any:
      break;
  }
  if (rounded_clip) source += "#define ROUNDED_CLIP\n";
  return source + QUAD_FRAGMENT_BODY;
}

// Paths are drawn as coverage into a texture over `u_origin` of `u_viewport` pixels.
const char* const PATH_VERTEX_SHADER = KESTROV_GLSL_HEADER R"(
uniform vec2 u_viewport;
uniform vec2 u_origin;
layout(location = 0) in vec2 a_position;
void main() {
  vec2 ndc = (a_position - u_origin) / u_viewport * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

const char* const PATH_FRAGMENT_SHADER = KESTROV_GLSL_HEADER R"(
out vec4 frag_color;
void main() {
  frag_color = vec4(1.0);
}
)";

}  // namespace toolkit::gl
