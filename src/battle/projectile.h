#pragma once

#include <string_view>

#include "battle/battle_clip.h"
#include "platform/clip_classes.h"

namespace sortie {

// A row of the projectile table.
struct ShotKind {
  std::string_view name;
  double spd;
  int life;
  int lifetime;
  int atk;
  std::string_view hit_effect;  // Empty for none.
};

// Anything that is fired: it flies straight, counts down its lifetime, and ends with its hit effect
// once its life is spent. The manager runs the hit tests, and the list that it is in decides its
// side. Its clip places the picture `main`, which points left and is turned to the angle of fire,
// and the boxes `hit_area` and `hit_area2` (the ground probe), which are not turned.
class Projectile : public BattleClip {
 public:
  Projectile(const ClipInit& init, const ShotKind& kind);

  // Once in every unpaused frame, before its hit tests.
  void main_script() {
    if (!remove_flg) update();
  }

  bool spent() const { return life <= 0; }
  Rect hit_box() const { return field_box(hit_area); }

  // What both sides fire has a second look, on frame 2 of the picture's child `side`.
  void look_hostile();

  // Set by the spawner, before frame 1.
  double shot_rot = 0;  // It flies along (-cos, -sin) of this.
  int wep_id = 0;       // A shield plate's arm.

  double spd;
  int life;      // Hits that it can still take.
  int lifetime;  // Updates left.
  int atk;
  double mov_x = 0, mov_y = 0;
  double tgt_x = 0, tgt_y = 0;  // The mech's feet, as the manager tells enemy missiles.
  bool remove_flg = false;

  Clip& main = child("main");
  Clip& hit_area = child("hit_area");
  Clip& hit_area2 = child("hit_area2");

 protected:
  virtual void set_up() { aim(); }
  virtual void update();

  void aim();  // Works out the step from `shot_rot` and `spd`.
  void fly();
  bool count_down();  // False once the lifetime has run out, which ends it.
  void burst();       // Ends it with its hit effect.

 private:
  void on_frame(int frame) override;

  std::string_view hit_effect_;
};

void register_projectiles(ClipClasses& classes);

}  // namespace sortie
