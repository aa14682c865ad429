/*
 * Runs the short animations of a battle and registers their classes. The base class stops a clip
 * on its last frame and flags it for removal, and the subclasses rely on that ending by passing
 * frames on to it. One of them varies its look once, by a random draw on frame 1. The other holds
 * frame 1 and stretches a streak towards the mech until its picture has faded, then goes to its
 * last frame.
 */
#include "battle/effect.h"

#include <optional>

namespace sortie {
namespace {

constexpr std::string_view plain_effects[] = {
    "ef_bom01",     "ef_bom02",      "ef_bom03",        "ef_bom04",
    "ef_hit01",     "ef_hit_plsm01", "ef_hit_beamL01",  "ef_fire_beamL01",
    "ef_itemget01", "ef_lmtoff3",    "ef_p_boost_sw01", "ef_p_boost_sw02"};

struct Range {
  double from;
  double to;

  // A share of 0.25 between -30 and 30 gives -15.
  double at(double share) const { return from + (to - from) * share; }
};

// How an effect varies. Where both are given, one draw decides both.
struct Variation {
  std::string_view name;
  std::optional<Range> rotation;
  std::optional<Range> scale;
};

// clang-format off
constexpr Variation variations[] = {
    // class                  rotation        scale
    {"ef_dash_snd01",         Range{-30, 30}, {}},
    {"ef_dash_smoke01",       Range{-30, 30}, Range{0.2, 0.8}},
    {"ef_p_boost_particle01", {},             Range{0.5, 1.5}},
    {"ef_p_boost_particle02", {},             Range{0.5, 1.5}},
    {"ef_p_boost_particle03", {},             Range{0.5, 1.5}},
    {"ef_rg_spark01",         {},             Range{0.5, 1}},
    {"ef_slash01",            Range{0, 180},  {}},
    {"ef_smash01",            Range{0, 180},  {}},
};
// clang-format on

class VariedEffect : public Effect {
 public:
  VariedEffect(const ClipInit& init, const Variation& variation)
      : Effect(init), variation_(variation) {}

 private:
  void on_frame(int frame) override {
    // Drawn on frame 1 only, so that the effect keeps its angle and size while it plays.
    if (frame == 1) vary(global.random());
    Effect::on_frame(frame);
  }

  // One share serves both: at 0.5, ef_dash_smoke01 gets rotation 0 and scale 0.5.
  void vary(double share) {
    if (variation_.rotation) rotation = variation_.rotation->at(share);
    if (variation_.scale) scaleX = scaleY = variation_.scale->at(share);
  }

  // Only a reference is kept, so the entry must outlive the clip. The constexpr table does.
  const Variation& variation_;
};

// The limiter-off trail: a streak from where a move began to the mech, which stays where it was
// once the move is over. It waits on its first frame while its picture fades.
class ef_lmtoff : public Effect {
 public:
  using Effect::Effect;

 private:
  static constexpr double picture_length = 100;
  static constexpr double mech_height = 30;
  static constexpr int faded_frame = 15;

  void on_frame(int frame) override {
    if (frame == 1) {
      // The handler does the work while the clip is held on frame 1. It is removed as soon as
      // another frame is reached.
      handler_ = add_frame_handler([this] { main_script(); });
      stop();
    } else {
      remove_frame_handler(handler_);
      Effect::on_frame(frame);
    }
  }

  void main_script() {
    // Latched: once the stop has been seen, this streak stays put even if the record's flag is
    // cleared for a later move.
    if (global.lmtoff_efct_stop) efct_stop = true;
    if (!efct_stop) reach({global.p_pos_x, global.p_pos_y - mech_height});
    // The fading is read from the child's own animation, which runs on while this clip is stopped.
    if (main.current_frame() >= faded_frame) goto_and_stop(total_frames());
  }

  void reach(Point end) {
    // The picture is 100 long, so an end 250 away needs a scale of 2.5.
    main.scaleX = distance(position(), end) / picture_length;
    // atan2 with x first gives 90 degrees for an end straight to the right, which makes the
    // rotation 0; straight up gives 180, and so -90.
    main.rotation = 90 - to_degrees(std::atan2(end.x - x, end.y - y));
  }

  Clip& main = child("main");
  HandlerId handler_ = 0;
  bool efct_stop = false;
};

}  // namespace

void Effect::on_frame(int frame) {
  if (frame != total_frames()) return;
  remove_flg = true;
  stop();
}

void register_effects(ClipClasses& classes) {
  for (const std::string_view name : plain_effects) classes.add<Effect>(name);
  for (const Variation& variation : variations) {
    classes.add<VariedEffect>(variation.name, variation);
  }
  classes.add<ef_lmtoff>("ef_lmtoff");
}

}  // namespace sortie
