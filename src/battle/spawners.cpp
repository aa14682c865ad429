// The battle manager's spawners.
#include "battle/drops.h"
#include "battle/ground.h"
#include "battle/hud/ui_main.h"
#include "battle/manager.h"
#include "battle/mission_stage.h"

namespace sortie {
namespace {

// A new object goes under the older ones of its layer, so the mech is never covered by an enemy.
constexpr size_t bottom = 0;

// The list stores a plain pointer to the layer's child, so an entry has to leave the list before
// its clip is destroyed.
template <class T>
T& spawn(Clip& layer, std::vector<T*>& list, std::string_view class_name, Point at) {
  T& object = layer.add_child<T>(class_name, bottom);
  object.move_to(at);
  list.push_back(&object);
  return object;
}

void stretch(Clip& box, double scale_x, double scale_y) {
  box.scaleX = scale_x;
  box.scaleY = scale_y;
}

}  // namespace

void root_main1::born_stage(std::string_view stage_class) {
  stage_main = &box_stage.add_child<MissionStage>(stage_class, bottom);
}

void root_main1::born_bg(std::string_view background_class) {
  box_bg.add_child(background_class, bottom);
}

void root_main1::born_stghit_tall(double x, double y, double scale_x, double scale_y,
                                  std::string_view box_class) {
  stretch(spawn(box_stage, lists_.bghit_tall, box_class, {x, y}), scale_x, scale_y);
}

void root_main1::born_stghit_side(double x, double y, double scale_x, double scale_y,
                                  std::string_view box_class) {
  stretch(spawn(box_stage, lists_.bghit_side, box_class, {x, y}), scale_x, scale_y);
}

void root_main1::born_player(double x, double y) {
  // While a mech exists, a second call does nothing, not even move it.
  if (lists_.player) return;
  lists_.player = &box_chara.add_child<Player>("player01", bottom);
  lists_.player->move_to({x, y});
}

void root_main1::born_ui_lockon(double x, double y, std::string_view marker_class,
                                int enemy_index) {
  // The marker keeps an index into `lists_.enemy`, not a pointer. `Targeting::update_marker`
  // compares it with the published lock.
  spawn(box_ui, lists_.u_i, marker_class, {x, y}).tgt_id = enemy_index;
}

void root_main1::born_enemy(double x, double y, std::string_view enemy_class, int enemy_type,
                            int radar_size) {
  spawn(box_chara, lists_.enemy, enemy_class, {x, y}).enemy_type = enemy_type;
  hud.rader.born_radar_point(0, 0, radar_size);
}

// Returns null when the battle isn't running, so a caller that touches the shot has to test the
// result first. The angle is stored twice: `shot_rot` feeds `aim` on frame 1 and so must be set
// before then, while `main.rotation` turns the picture. An angle of 0 gives the step (-spd, 0), to
// the left, and 90 gives (0, -spd), upwards.
Projectile* root_main1::fire(std::vector<Projectile*>& list, std::string_view shot_class, Point at,
                             double rotation) {
  if (!running()) return nullptr;
  Projectile& shot = spawn(box_shot, list, shot_class, at);
  shot.shot_rot = rotation;
  shot.main.rotation = rotation;
  return &shot;
}

void root_main1::born_p_shot(std::string_view shot_class, double x, double y, double rotation) {
  fire(lists_.p_shots, shot_class, {x, y}, rotation);
}

void root_main1::born_e_shot(std::string_view shot_class, double x, double y, double rotation) {
  if (Projectile* shot = fire(lists_.e_shots, shot_class, {x, y}, rotation)) shot->look_hostile();
}

void root_main1::born_e_msl(std::string_view shot_class, double x, double y, double rotation) {
  fire(lists_.e_msls, shot_class, {x, y}, rotation);
}

void root_main1::born_p_sld(std::string_view shot_class, double x, double y, double rotation,
                            int arm) {
  // Plates go into `p_msls`, apart from the other shots of the player. The arm is noted because a
  // spent plate takes one round from that arm's `ammo_wep`.
  if (Projectile* plate = fire(lists_.p_msls, shot_class, {x, y}, rotation)) plate->wep_id = arm;
}

void root_main1::born_dropitem_mission(double x, double y, int mission, EnemyId enemy) {
  if (!running()) return;
  // One roll can yield several materials; their items all start at the same point.
  for (const int material : roll_drops(global, mission, enemy)) {
    spawn(box_dropitem, lists_.drop_item, "dropitem01", {x, y}).item_type = material;
  }
}

void root_main1::born_efct(double x, double y, std::string_view effect_class) {
  born_efct_rot(x, y, 0, effect_class);
}

void root_main1::born_efct_rot(double x, double y, double rotation, std::string_view effect_class) {
  // Effects depend on `battle_end`, not on `running()` as shots and drops do. A rocket's hit
  // effect, `shot_bom01_emt`, also comes through here: it is listed as an effect, but fires its
  // blasts through `born_p_shot`.
  if (!global.battle_end) spawn(box_efct, lists_.efct, effect_class, {x, y}).rotation = rotation;
}

}  // namespace sortie
