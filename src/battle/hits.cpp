#include "battle/hits.h"

#include "battle/ground.h"
#include "battle/manager.h"

namespace sortie {
namespace {

constexpr int weak_point_factor = 3;
constexpr int dmg_flash_deley = 3;  // A tint shows for one frame in so many, at most.
constexpr double smash_height = 30;

void hurt(Enemy& enemy, double damage, const ColorTransform& tint) {
  enemy.dmg += damage;
  if (enemy.color_flg != 0) return;
  enemy.body().set_color_transform(tint);
  enemy.color_flg = dmg_flash_deley;
}

}  // namespace

void HitTests::measure_enemies() {
  enemies_.clear();
  for (Enemy* enemy : lists_.enemy) {
    enemies_.push_back({enemy, enemy->body_box(), enemy->body_box("weak_area")});
  }
}

void HitTests::measure_defences() {
  measure(lists_.p_msls, plates_);
  mech_body_ = lists_.player ? lists_.player->body_box() : Rect{};
}

void HitTests::measure(const std::vector<Projectile*>& shots, std::vector<MeasuredShot>& into) {
  into.clear();
  for (Projectile* shot : shots) into.push_back({shot, shot->hit_box()});
}

// A spent shot is tested like any other. That is what lets flames and the rail beam burn on, and a
// bullet that lodges in its target hurt twice.
void HitTests::test_p_shot(Projectile& shot) {
  const Rect box = shot.hit_box();
  if (shot.atk > 0) hit_enemies(shot, box);
  for (const auto& [missile, hit_area] : missiles_) {
    if (!box.touches(hit_area)) continue;
    --shot.life;
    --missile->life;
  }
  stop_or_land(shot, /*hostile=*/false);
}

void HitTests::test_e_shot(Projectile& shot) {
  const Rect box = shot.hit_box();
  for (const auto& [plate, hit_area] : plates_) {
    if (!shot.spent() && box.touches(hit_area)) shot.life = plate->life = 0;
  }
  hit_mech(shot, box);
  stop_or_land(shot, /*hostile=*/true);
}

// The mech's plates deal nothing, but one given an `atk` would strike like a shot and be spent by
// its first body.
void HitTests::test_plate(Projectile& plate) {
  const Rect box = plate.hit_box();
  cancel_out(plate, box, missiles_);
  if (plate.atk > 0) hit_enemies(plate, box, /*spent_by_one=*/true);
  stop_or_land(plate, /*hostile=*/true);
}

void HitTests::test_e_msl(Projectile& missile) {
  if (lists_.player && !missile.spent()) {
    const Rect box = missile.hit_box();
    if (global.p_skill_antimsl) cut_missile(*lists_.player, missile, box);
    hit_mech(missile, box);
    cancel_out(missile, box, plates_);
  }
  stop_or_land(missile, /*hostile=*/true);
}

void HitTests::cancel_out(Projectile& shot, const Rect& box,
                          const std::vector<MeasuredShot>& others) {
  for (const auto& [other, hit_area] : others) {
    if (box.touches(hit_area)) shot.life = other->life = 0;
  }
}

void HitTests::hit_enemies(Projectile& shot, const Rect& box, bool spent_by_one) {
  const auto spend = [&] { shot.life = spent_by_one ? 0 : shot.life - 1; };
  for (const auto& [enemy, hit_area, weak_area] : enemies_) {
    if (box.touches(hit_area)) {
      spend();
      hurt(*enemy, shot.atk, colortrans_dmg);
    } else if (box.touches(weak_area)) {
      spend();
      hurt(*enemy, weak_point_factor * shot.atk, colortrans_dmgweak);
    }
  }
}

void HitTests::hit_mech(Projectile& shot, const Rect& box) {
  if (shot.spent() || !box.touches(mech_body_)) return;
  shot.life = 0;
  p_dmg_script(shot.atk);
}

void HitTests::cut_missile(Player& mech, Projectile& missile, const Rect& box) {
  if (!mech.field_box(mech).touches(box)) return;
  mech.atk_blade_flg = true;
  if (global.blade_atk <= 0) return;
  missile.life = 0;
  manager_.born_efct((mech.x + missile.x) / 2, (mech.y + missile.y) / 2, "ef_slash01");
}

// The ground spends the mech's shots, which then go off; it swallows the enemies' without a bang.
void HitTests::stop_or_land(Projectile& shot, bool hostile) {
  if (shot.spent()) shot.mov_x = shot.mov_y = 0;
  if (shot.mov_y <= 0) return;
  const Rect probe = shot.field_box(shot.hit_area2);
  for (const StageBox* ground : lists_.bghit_tall) {
    if (!probe.touches(ground->area())) continue;
    manager_.born_efct(shot.x, shot.y, gnd_efct[hostile ? gndtype_sand01 : ground->gnd_type]);
    if (hostile) {
      shot.remove_flg = true;
    } else {
      shot.life = 0;
    }
  }
}

void HitTests::test_contact(Player& mech, const Rect& mech_box, Enemy& enemy) {
  const bool touching = mech_box.touches(enemy.body_box());
  if (touching) mech.atk_blade_flg = true;
  // A blade keeps its damage through a pause, and would land again in every frame of it.
  if (global.game_pause != Pause::running) return;
  if (touching && global.blade_atk > 0) slash(mech, enemy);
  if (enemy.atk_blade_dmg > 0 && mech.body_box().touches(enemy.body_box("bld_area"))) {
    smash(mech, enemy);
  }
}

void HitTests::slash(const Player& mech, Enemy& enemy) {
  hurt(enemy, global.blade_atk, colortrans_dmg);
  const Clip& blade = mech.body().child("bld_area");
  manager_.born_efct(mech.x + blade.x * mech.body().scaleX, mech.y + blade.y, "ef_slash01");
}

void HitTests::smash(Player& mech, const Enemy& enemy) {
  p_dmg_script(enemy.atk_blade_dmg);
  mech.mov_x_ex = enemy.atk_mov_x;
  mech.mov_y_ex = enemy.atk_mov_y;
  manager_.born_efct(mech.x, mech.y - smash_height, "ef_smash01");
}

void HitTests::score_kill(Enemy& enemy) {
  if (enemy.alive() || enemy.chain_flg) return;
  enemy.chain_flg = true;
  ++global.destroy_cnt;
  // In whole numbers, so that a chain of 15 on 100 points pays 115 and not 114.999.
  global.result_score += enemy.score * (100 + global.temp_chainnow) / 100;
}

void HitTests::fade_tint(Enemy& enemy) {
  if (enemy.color_flg < dmg_flash_deley) enemy.body().set_color_transform(colortrans_normal);
}

}  // namespace sortie
