// Finds where on the stage a clip's art is drawn.
#pragma once

#include <vector>

#include "platform/clip.h"
#include "platform/stage.h"

namespace sortie {

// Which of a few boxes on the stage some clips are drawn over, where the art shows on the screen.
// Art is what the draw list shows of a clip: each picture, fill and text as the quad that it is
// drawn in, turned as it is turned and trimmed by its masks. Hidden parts, hit boxes and markers
// show nothing, nor does a part keyed flat. A turned quad is tested as it lies, not by the upright
// box around it, which for a long beam at a slant takes in much empty sky.
//
// Art shows where its texels' alpha, times the alpha that it is drawn with, comes to a tenth; a
// glow or a wake drawn fainter than that shows nowhere. Much of a picture's quad is clear, so where
// the bake is at hand a picture that lies over a box is looked at again by its cells (ArtCells),
// and only those that show count. A picture without cells, a fill and a text count all over.
//
// It is asked in every update, for every fighter, so it bounds before it looks closely. A clip
// whose reach, a circle around its origin worked out from where each part inside it is, can't
// touch a box still unfound is passed over whole; so are a clip's own plates when the box around
// them on the frame shown touches none, and a plate when its own circle touches none. The search
// ends once every box is found.
//
// From one update to the next, art mostly stays where it was. So the search remembers which plate
// found each box, and can look at those first: every box they still lie over is one fewer to look
// for everywhere else.
class ArtSearch {
 public:
  ArtSearch() = default;
  explicit ArtSearch(const std::vector<Rect>& boxes, const Rect& view = stage_area) {
    start(boxes, view);
  }

  // Begins a new search, over these boxes as far as they lie within the view that the screen
  // shows; art beyond it is not drawn. One search object can serve update after update without
  // taking more memory.
  void start(const std::vector<Rect>& boxes, const Rect& view = stage_area);

  // Looks at the plates of the clip that found a box in the last search, placed where the stage
  // now shows them. What it finds is found as surely as by look_at(), which must still follow for
  // what it doesn't.
  void look_where_found(const Clip& clip);

  // Looks for the clip's art, placed where the stage shows it.
  void look_at(const Clip& clip);

  // Whether art lies over each box, in the order given.
  const std::vector<bool>& found() const { return found_; }
  bool found_all() const { return unfound_.empty(); }

 private:
  // How far a clip's art, and that of all inside it, reaches from its origin in its own units.
  struct Reach {
    double reach;
    size_t end;  // The entry after those of the clips inside it.
  };

  // A plate that found a box: the clip it belongs to, by the index of each child on the way down
  // from the clip looked at, and which of its plates.
  struct Spot {
    const Clip* looked_at;  // Only compared, never followed: it may be gone by the next search.
    size_t path_start;
    size_t path_end;
    int plate;
  };
  static constexpr int own_plate = -1;  // The clip's own layer, rather than one of its frame's.

  // How a clip is drawn, as the draw list passes it down to what is inside.
  struct Paint {
    Matrix placement;  // On the stage.
    Rect mask;
    double alpha;
  };

  void place(const Clip& clip);
  size_t measure(const Clip& clip);
  void look_inside(const Clip& clip, size_t entry, const Paint& paint);
  void look_at_plates(const Clip& clip, const Paint& paint);
  bool look_at_plate(const Clip& clip, int plate, const Paint& paint);
  bool look_at_quad(const Layer& layer, const Paint& paint);
  void remember(int plate);
  bool may_hold_art(const Clip& clip, double reach, const Matrix& outer, double outer_stretch,
                    const Rect& mask) const;
  bool may_touch(const Rect& area, const Rect& mask) const;
  bool may_touch(Point origin, double radius_squared, const Rect& mask) const;
  void take_in_unfound();

  struct Unfound {
    Rect box;
    size_t index;
  };

  std::vector<bool> found_;
  std::vector<Unfound> unfound_;
  Rect unfound_area_;             // Around them all.
  const Clip* parent_ = nullptr;  // The last one, and where it is on the stage.
  Matrix parent_placement_;
  const std::vector<PictureInfo>* pictures_ = nullptr;  // The library's, for their cells.
  std::vector<Reach> reaches_;  // Of a clip and those inside it that show and hold others.

  const Clip* looking_at_ = nullptr;
  std::vector<size_t> path_;  // To the clip being looked inside.
  std::vector<Spot> spots_;   // Found in this search,
  std::vector<size_t> spot_paths_;
  std::vector<Spot> last_spots_;  // and in the last.
  std::vector<size_t> last_spot_paths_;
};

}  // namespace sortie
