/*
 * Turns a draw list into OpenGL ES 2 calls: its vertices go up in one buffer, and each batch draws
 * a run of quads from one atlas page, clipped to the batch's mask. Shaders, buffers and blending
 * are set up once in the constructor and stay bound between frames, so drawing relies on nothing
 * else changing them. The picture is letterboxed, with black around it. Page textures are built
 * from their band files at first use and kept until the renderer is destroyed.
 */
#include "host/gl/renderer.h"

#include <GLES2/gl2.h>
#include <stb_image.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>

namespace sortie {
namespace {

// As many as 16-bit indices can reach; a busy frame has a tenth of that.
constexpr size_t most_quads = 16384;

// In place, xy is a position on the stage and zw one on the page, in texels; the uniforms scale
// them to clip space and to 0 to 1.
constexpr char vertex_shader[] = R"(
  uniform vec4 view;  // Scale and offset from stage pixels to clip space.
  uniform vec2 texel_size;
  attribute vec4 place;
  attribute vec4 multiply;
  attribute vec4 add;
  varying vec2 v_uv;
  varying vec4 v_multiply;
  varying vec4 v_add;
  void main() {
    gl_Position = vec4(place.xy * view.xy + view.zw, 0.0, 1.0);
    v_uv = place.zw * texel_size;
    v_multiply = multiply;
    v_add = add;
  })";

// The bias leans towards the larger mipmap: outlines stay crisp at the price of a little shimmer.
constexpr char fragment_shader[] = R"(
  #ifdef GL_FRAGMENT_PRECISION_HIGH
  precision highp float;
  #else
  precision mediump float;
  #endif
  uniform sampler2D page;
  varying vec2 v_uv;
  varying vec4 v_multiply;
  varying vec4 v_add;
  void main() {
    vec4 texel = texture2D(page, v_uv, -0.4);
    gl_FragColor = texel * v_multiply + texel.a * v_add;
  })";

struct Attribute {
  const char* name;
  GLenum type;
  size_t offset;
};

// An entry's index is its attribute location, both in linking and in the vertex layout. Each is
// read as four components, so x must be followed in Vertex by three more floats, and multiply and
// add are four bytes each.
constexpr std::array<Attribute, 3> attributes = {{
    {"place", GL_FLOAT, offsetof(Vertex, x)},
    {"multiply", GL_UNSIGNED_BYTE, offsetof(Vertex, multiply)},
    {"add", GL_UNSIGNED_BYTE, offsetof(Vertex, add)},
}};

// With a buffer bound, OpenGL takes these pointer arguments as byte offsets into it.
const void* buffer_offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// A failed compile isn't looked at here: the program then fails to link, which link_program
// checks. Deleting the shader only marks it, and it lives on while the program holds it.
void attach_shader(GLuint program, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);
}

GLuint link_program() {
  const GLuint program = glCreateProgram();
  attach_shader(program, GL_VERTEX_SHADER, vertex_shader);
  attach_shader(program, GL_FRAGMENT_SHADER, fragment_shader);
  for (GLuint i = 0; i < attributes.size(); ++i) {
    glBindAttribLocation(program, i, attributes[i].name);
  }
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_FALSE) throw std::runtime_error("the graphics driver refused the game's shader");
  return program;
}

// The two triangles of a quad share the diagonal from corner 0 to corner 2: quad 1 becomes 4, 5,
// 6, 4, 6, 7. The last index is 16383 * 4 + 3 = 65535, the most a GLushort holds. The buffer stays
// bound, as glDrawElements reads from it.
GLuint make_quad_indices() {
  std::vector<GLushort> indices;
  for (size_t quad = 0; quad < most_quads; ++quad) {
    for (const size_t corner : {0, 1, 2, 0, 2, 3}) {
      indices.push_back(static_cast<GLushort>(quad * 4 + corner));
    }
  }
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  return buffer;
}

// Never below 1, so that a long narrow page still ends at one by one: 4 by 1, 2 by 1, 1 by 1.
int half(int size) { return std::max(size / 2, 1); }

// Writes the next smaller mipmap of `texels` to `smaller`: each texel the mean of the two by two
// above it, rounded to nearest. The texels are premultiplied, so a plain mean is right.
void halve(const stbi_uc* texels, int width, int height, stbi_uc* smaller) {
  const auto texel = [&](int x, int y) {
    return texels + (static_cast<size_t>(y) * width + x) * 4;
  };
  for (int y = 0; y < half(height); ++y) {
    // The clamp matters only where a side is 1, when the same row or column counts twice. Of an
    // odd side above 1 the last is left out: 5 columns become 2, made from columns 0 to 3.
    const int top = std::min(2 * y, height - 1);
    const int bottom = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < half(width); ++x) {
      const int left = std::min(2 * x, width - 1);
      const int right = std::min(2 * x + 1, width - 1);
      const stbi_uc* corners[] = {texel(left, top), texel(right, top), texel(left, bottom),
                                  texel(right, bottom)};
      for (int channel = 0; channel < 4; ++channel) {
        const int sum =
            corners[0][channel] + corners[1][channel] + corners[2][channel] + corners[3][channel];
        *smaller++ = static_cast<stbi_uc>((sum + 2) / 4);
      }
    }
  }
}

struct Piece {
  std::vector<stbi_uc> texels;
  int width;
  int height;

  Piece halved() const {
    Piece smaller{std::vector<stbi_uc>(static_cast<size_t>(half(width)) * half(height) * 4),
                  half(width), half(height)};
    halve(texels.data(), width, height, smaller.texels.data());
    return smaller;
  }
};

void put(const Piece& piece, int level, int top) {
  glTexSubImage2D(GL_TEXTURE_2D, level, 0, top, piece.width, piece.height, GL_RGBA,
                  GL_UNSIGNED_BYTE, piece.texels.data());
}

// The smaller mipmaps are made here: a driver without a GPU takes many times as long for them, and
// the first page is on the way to the first picture. Each band goes up with its own part of them,
// as far down as its height halves evenly, so that no more than a band is held here at a time; the
// rest are made from those last parts together.
GLuint load_texture(const AtlasPage& page) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  int levels = 1;
  for (int width = page.width, height = page.height; width > 1 || height > 1; ++levels) {
    width = half(width);
    height = half(height);
  }
  // Each level down to one by one needs storage, or the texture is incomplete and samples as
  // black. The bands fill it afterwards.
  for (int level = 0, width = page.width, height = page.height; level < levels; ++level) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    width = half(width);
    height = half(height);
  }
  int band_height = 0;
  int band_levels = 0;   // The levels that each band makes its own part of.
  Piece rest{{}, 0, 0};  // The last of those parts, one below the other.
  int top = 0;
  for (const std::string& file : page.band_files) {
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &width, &height, nullptr, 4), stbi_image_free);
    if (!pixels) throw AssetError(file + ": unreadable");
    if (band_height == 0) {
      band_height = height;
      // A page of 1024 by 1024 in bands 256 high has 11 levels, and 256 halves 8 times, down to
      // one row. Its four bands leave a rest of 4 by 4 texels, from which levels 9 and 10 are
      // made.
      for (int rows = height; rows % 2 == 0 && band_levels + 1 < levels; rows /= 2) ++band_levels;
    }
    if (width != page.width || height != band_height || top + height > page.height) {
      throw AssetError(file + ": the bands of a page must be as wide as it and all as high");
    }
    Piece piece{
        {pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4}, width, height};
    put(piece, 0, top);
    for (int level = 1; level <= band_levels; ++level) {
      piece = piece.halved();
      // The band's top is a multiple of its height, so it halves evenly too: row 512 becomes row
      // 128 at level 2.
      put(piece, level, top >> level);
    }
    rest.texels.insert(rest.texels.end(), piece.texels.begin(), piece.texels.end());
    rest.width = piece.width;
    rest.height += piece.height;
    top += height;
  }
  if (top != page.height) throw AssetError("atlas.txt: a page's bands don't add up to its height");
  for (int level = band_levels + 1; level < levels; ++level) {
    rest = rest.halved();
    put(rest, level, 0);
  }
  return texture;
}

int whole(double pixels) { return static_cast<int>(std::lround(pixels)); }

}  // namespace

// The tighter side sets the scale: a view of 800 by 600 on a display of 1920 by 1080 gets min(2.4,
// 1.8) = 1.8, so it is 1440 by 1080 and starts at left 240. A display side of 0 counts as 1 here,
// which keeps the scale that to_view divides by above zero.
Letterbox::Letterbox(int display_width, int display_height, const Rect& view)
    : scale(std::min(std::max(display_width, 1) / view.width(),
                     std::max(display_height, 1) / view.height())),
      width(whole(view.width() * scale)),
      height(whole(view.height() * scale)),
      left((display_width - width) / 2),
      top((display_height - height) / 2) {}

Renderer::Renderer(const Atlas& atlas)
    : atlas_(atlas),
      textures_(atlas.pages().size()),
      program_(link_program()),
      view_(glGetUniformLocation(program_, "view")),
      texel_size_(glGetUniformLocation(program_, "texel_size")),
      index_buffer_(make_quad_indices()) {
  glUseProgram(program_);
  glGenBuffers(1, &vertex_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  for (GLuint i = 0; i < attributes.size(); ++i) {
    // Bytes are normalized, 0 to 255 becoming 0 to 1, while floats pass as they are. The pointers
    // remember the vertex buffer bound now, so upload can refill it without setting them again.
    const GLboolean normalized = attributes[i].type == GL_FLOAT ? GL_FALSE : GL_TRUE;
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 4, attributes[i].type, normalized, sizeof(Vertex),
                          buffer_offset(attributes[i].offset));
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

Renderer::~Renderer() {
  glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  glDeleteBuffers(1, &vertex_buffer_);
  glDeleteBuffers(1, &index_buffer_);
  glDeleteProgram(program_);
}

// A page is loaded when it is first drawn from, so the logo doesn't wait for the worlds.
void Renderer::bind_page(int index, Quality quality) {
  const AtlasPage& page = atlas_.pages()[index];
  if (textures_[index] == 0) textures_[index] = load_texture(page);
  glBindTexture(GL_TEXTURE_2D, textures_[index]);
  // Low reads one mipmap where high blends two. Both are smooth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  quality == Quality::high ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glUniform2f(texel_size_, 1 / static_cast<float>(page.width), 1 / static_cast<float>(page.height));
}

void Renderer::upload(const DrawList& list) {
  const Rect& view = list.view();
  // For a view from 0 to 800, across is 0.0025 and x goes from -1 to 1. Down is negative because
  // stage y grows downwards and clip space upwards: the view's top lands on 1, its bottom on -1.
  const double across = 2 / view.width();
  const double down = -2 / view.height();
  glUniform4f(view_, static_cast<float>(across), static_cast<float>(down),
              static_cast<float>(-1 - view.left * across), static_cast<float>(1 - view.top * down));
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex)),
               list.vertices().data(), GL_STREAM_DRAW);
}

void Renderer::draw(const DrawList& list, int display_width, int display_height, Quality quality) {
  const Letterbox box(display_width, display_height, list.view());
  // OpenGL counts rows from the bottom of the display, for the viewport and the scissor alike.
  const int bottom = display_height - box.top - box.height;
  // The scissor left by the last frame would limit the clear too, and old pixels would stay
  // outside it.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(box.left, bottom, box.width, box.height);
  glEnable(GL_SCISSOR_TEST);
  upload(list);

  for (const Batch& batch : list.batches()) {
    // The index buffer ends here. A batch that would cross the limit is left out whole, along with
    // those after it.
    if (batch.first_quad + batch.quads > most_quads) break;
    bind_page(batch.page, quality);
    glScissor(box.left + whole((batch.mask.left - list.view().left) * box.scale),
              bottom + whole((list.view().bottom - batch.mask.bottom) * box.scale),
              whole(batch.mask.width() * box.scale), whole(batch.mask.height() * box.scale));
    // Each quad has six indices: a batch that starts at quad 10 begins at index 60, which is byte
    // 120.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads * 6), GL_UNSIGNED_SHORT,
                   buffer_offset(batch.first_quad * 6 * sizeof(GLushort)));
  }
}

}  // namespace sortie
