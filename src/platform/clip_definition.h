// What a clip is, as read from the clip files: templates expanded and every tween worked out, so
// that showing a frame is a matter of looking things up.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/geometry.h"

namespace sortie {

struct ClipDefinition;

// How a layer stands on one frame.
struct Pose {
  double x = 0;
  double y = 0;
  double scale_x = 1;
  double scale_y = 1;
  double rotation = 0;
  double alpha = 1;
  ColorTransform color;
  // matrix(), as the clip library works it out once a layer's poses are final. A turned pose takes
  // a sine and a cosine, and the poses of layers are read in every update, by the hit tests, the
  // HUD's search and the draw list.
  Matrix placed;

  Matrix matrix() const { return Matrix::placing(x, y, scale_x, scale_y, rotation); }

  friend bool operator==(const Pose&, const Pose&) = default;
};

struct PictureContent {
  size_t picture = 0;  // Index into the library's pictures.
};

// A plain rectangle, graded from top to bottom.
struct FillContent {
  Color top{};
  Color bottom{};
};

struct TextContent {
  std::string text;
  double size = 10;
  Color color = {1, 1, 1};
  double align = 0;             // 0 left, 0.5 centred, 1 right.
  double vertical_align = 0.5;  // 0 top, 0.5 middle, 1 bottom.
  bool bold = false;
  bool shadow = false;   // A dark copy just below and to the right.
  bool outline = false;  // A dark rim all round, which reads over art of any colour.
};

// One thing placed on a span of a clip's frames.
struct Layer {
  std::string name;
  // Without content it is a hit box, or a bare marker when its box is empty too.
  std::variant<std::monostate, const ClipDefinition*, PictureContent, FillContent, TextContent>
      content;
  Rect box;
  Rect quad;  // A picture's: where the draw list draws it, which reaches past its box.
  int first_frame = 1;
  int last_frame = 1;
  // One for each frame of the span, or just one when it holds still. The skins of a rig share them.
  std::shared_ptr<const std::vector<Pose>> poses;
  std::string mask;   // The sibling outside whose box nothing of this layer is drawn.
  bool glow = false;  // Adds its light to what is behind it.

  // Code can reach it or it has a timeline of its own, so it needs an object. Everything else is
  // drawn straight from the definition, which keeps a character of forty plates cheap.
  bool is_child() const {
    return !name.empty() || std::holds_alternative<const ClipDefinition*>(content);
  }
  bool shows_art() const {
    return std::holds_alternative<PictureContent>(content) ||
           std::holds_alternative<FillContent>(content) ||
           std::holds_alternative<TextContent>(content);
  }
  // Where its art may lie, in its own units.
  const Rect& art_quad() const { return quad.empty() ? box : quad; }
  bool covers(int frame) const { return frame >= first_frame && frame <= last_frame; }
  bool moves() const { return poses->size() > 1; }
  const Pose& pose(int frame) const { return (*poses)[moves() ? frame - first_frame : 0]; }
};

struct FrameDefinition {
  std::vector<const Layer*> layers;    // Bottom to top.
  std::vector<const Layer*> children;  // Those of them that are child clips.
  bool stops = false;
  int jumps_to = 0;  // Plays on from that frame; 0 for none.
  // How far from the clip's origin the pictures, fills and texts drawn straight from its layers
  // reach on this frame, or `no_reach` when it shows none of them. With it, a search for where art
  // lies can pass over a clip that is far away without posing each of its plates.
  static constexpr double no_reach = -1;
  double reach = no_reach;
  Rect art_box;  // Around the same, upright in the clip's own units.
};

struct ClipDefinition {
  std::string name;
  std::vector<Layer> layers;
  std::vector<FrameDefinition> frames = std::vector<FrameDefinition>(1);

  int length() const { return static_cast<int>(frames.size()); }
  const FrameDefinition& frame(int number) const { return frames[number - 1]; }
};

}  // namespace sortie
