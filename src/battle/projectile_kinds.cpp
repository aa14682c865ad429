// The table of all projectiles, and those that do more than fly straight.
#include "battle/manager.h"
#include "battle/projectile.h"

namespace sortie {
namespace {

// Pellets differ in speed and length, which scatters a volley in depth.
class Pellet : public Projectile {
 public:
  using Projectile::Projectile;

 private:
  static constexpr double extra_speed = 20;

  void set_up() override {
    spd += extra_speed * global.random();
    aim();
    main.scaleX = 0.5 + 0.5 * global.random();
  }
};

// Speeds up, also after a hit, so that it bursts deep in its target.
class Rocket : public Projectile {
 public:
  using Projectile::Projectile;

 private:
  static constexpr double thrust = 5;
  static constexpr double top_speed = 100;

  void update() override {
    spd = std::min(spd + thrust, top_speed);
    aim();
    fly();
    if (!count_down()) burst();
    if (spent()) burst();
  }
};

// What a rocket bursts into: an effect that sets off one blast on each of its frames.
class BlastEmitter : public Effect {
 public:
  using Effect::Effect;

 private:
  static constexpr double reach = 100;

  void on_frame(int frame) override {
    const double shot_x = x + 2 * reach * global.random() - reach;
    const double shot_y = y + 2 * reach * global.random() - reach;
    root_main().born_p_shot("shot_bom01", shot_x, shot_y, 0);
    Effect::on_frame(frame);
  }
};

class Blast : public Projectile {
 public:
  using Projectile::Projectile;

 private:
  void set_up() override { root_main().born_efct(x, y, "ef_bom01"); }
};

// Slows down as it goes. Once it has hit something it stands there and burns on.
class Flame : public Projectile {
 public:
  using Projectile::Projectile;

 private:
  void set_up() override {
    main.rotation = 0;
    aim();
    fly();
  }

  void update() override {
    if (spd > 0) spd -= 1;
    aim();
    fly();
    count_down();
    if (spent()) spd = 0;
  }
};

// Stands along the line of fire for its whole lifetime, whatever it hits.
class RailBeam : public Projectile {
 public:
  using Projectile::Projectile;

 private:
  void set_up() override { main.rotation = hit_area.rotation = shot_rot + 180; }
  void update() override { count_down(); }
};

class RailSlug : public Projectile {
 public:
  using Projectile::Projectile;

 private:
  static constexpr double spark_scatter = 70;

  void update() override {
    fly();
    if (count_down()) leave_spark();
    if (spent()) burst();
  }

  void leave_spark() {
    const double temp_x = spark_scatter - 2 * spark_scatter * global.random();
    const double temp_y = spark_scatter - 2 * spark_scatter * global.random();
    root_main().born_efct(x + temp_x, y + temp_y, "ef_rg_spark01");
  }
};

// Costs its arm a round only when it has stopped something.
class ShieldPlate : public Projectile {
 public:
  using Projectile::Projectile;

 private:
  void update() override {
    // The whole plate turns, so that its box turns too. The picture keeps the turn that it was
    // given at the muzzle, inside the turned plate.
    rotation = shot_rot;
    count_down();
    if (!spent()) return;
    --global.arm(wep_id).ammo_wep;
    remove_flg = true;
  }
};

// Points straight at the mech, but its flight bends only slowly, so it can be outrun.
class HomingMissile : public Projectile {
 public:
  using Projectile::Projectile;

 private:
  static constexpr double aim_height = 15;
  static constexpr double steering = 0.5;

  static void steer(double& step, double wanted) {
    if (step != wanted) step += step < wanted ? steering : -steering;
  }

  void update() override {
    shot_rot = -to_degrees(std::atan2(tgt_x - x, tgt_y - aim_height - y)) - 90;
    const double tgt_mov_x = -std::cos(to_radians(shot_rot)) * spd;
    const double tgt_mov_y = -std::sin(to_radians(shot_rot)) * spd;
    steer(mov_x, tgt_mov_x);
    steer(mov_y, tgt_mov_y);
    fly();
    main.rotation = shot_rot;
    if (!count_down()) burst();
    if (spent()) burst();
  }
};

template <class Motion = Projectile>
void add(ClipClasses& classes, const ShotKind& kind) {
  classes.add<Motion>(kind.name, kind);
}

}  // namespace

void register_projectiles(ClipClasses& classes) {
  // clang-format off
  //                            class             spd  life  lifetime  atk   hit effect
  add               (classes, {"shot_mg01",       100, 1,    10,       10,   "ef_hit01"});
  add               (classes, {"shot_mg03",       100, 1,    10,       100,  "ef_hit01"});
  add<Pellet>       (classes, {"shot_sg01",       60,  1,    8,        10,   "ef_hit01"});
  add               (classes, {"shot_cn01",       100, 5,    20,       50,   "ef_bom01"});
  add               (classes, {"shot_cn02",       100, 1,    20,       200,  "ef_bom01"});
  add<Rocket>       (classes, {"shot_bz01",       30,  1,    30,       100,  "shot_bom01_emt"});
  add<Blast>        (classes, {"shot_bom01",      0,   1,    5,        20,   ""});
  add<Flame>        (classes, {"shot_fs01",       30,  1,    10,       10,   ""});
  add<RailBeam>     (classes, {"shot_rg01",       0,   10,   10,       1000, ""});
  add<RailSlug>     (classes, {"shot_rg_bullet",  150, 30,   30,       1000, "ef_hit01"});
  add               (classes, {"shot_lmtoff",     0,   1,    3,        120,  ""});
  add<ShieldPlate>  (classes, {"shot_sld01",      0,   1,    2,        0,    ""});
  add               (classes, {"shot_e_mg01",     100, 1,    10,       20,   "ef_hit01"});
  add               (classes, {"shot_e_cn01",     100, 5,    20,       80,   "ef_bom01"});
  add               (classes, {"shot_e_ecn01",    100, 5,    20,       40,   "ef_bom01"});
  add               (classes, {"shot_ecn01",      100, 5,    20,       40,   "ef_bom01"});
  add               (classes, {"shot_plsm01",     100, 1,    10,       10,   "ef_hit_plsm01"});
  add               (classes, {"shot_beamL01",    200, 1,    10,       30,   "ef_hit_beamL01"});
  add<HomingMissile>(classes, {"shot_e_msl01",    20,  1,    90,       40,   "ef_bom01"});
  add<HomingMissile>(classes, {"shot_msl02",      20,  1,    90,       20,   "ef_bom01"});
  // clang-format on
  classes.add<BlastEmitter>("shot_bom01_emt");
}

}  // namespace sortie
