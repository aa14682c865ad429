#pragma once

#include <string_view>

#include "battle/field_camera.h"
#include "battle/hits.h"
#include "battle/lists.h"
#include "battle/targeting.h"
#include "platform/art_search.h"

namespace sortie {

class MissionStage;
class ui_main;

// One battle. The manager creates and removes every object on the field, decides every collision
// and runs the battle loop; the objects only move and animate themselves, and call nothing of it
// but its spawners.
//
// A new object's frame 1 runs after its spawner has returned. A spawner that refuses does not say
// so. Positions are field pixels and angles are degrees.
class root_main1 : public GameClip {
 public:
  explicit root_main1(const ClipInit& init);

  void born_bg(std::string_view background_class);
  void born_stghit_tall(double x, double y, double scale_x, double scale_y,
                        std::string_view box_class);
  void born_stghit_side(double x, double y, double scale_x, double scale_y,
                        std::string_view box_class);
  void born_player(double x, double y);
  void born_ui_lockon(double x, double y, std::string_view marker_class, int enemy_index);
  void born_enemy(double x, double y, std::string_view enemy_class, int enemy_type, int radar_size);

  // These refuse unless the battle is running: not paused, not resuming and not over.
  void born_p_shot(std::string_view shot_class, double x, double y, double rotation);
  void born_e_shot(std::string_view shot_class, double x, double y, double rotation);
  void born_e_msl(std::string_view shot_class, double x, double y, double rotation);
  void born_p_sld(std::string_view shot_class, double x, double y, double rotation, int arm);
  void born_dropitem_mission(double x, double y, int mission, EnemyId enemy);

  // These refuse only once the battle is over.
  void born_efct(double x, double y, std::string_view effect_class);
  void born_efct_rot(double x, double y, double rotation, std::string_view effect_class);

  const BattleLists& lists() const { return lists_; }
  // Whether the mech or an enemy is drawn over each of these stage boxes: the HUD fades its
  // panels by it.
  const std::vector<bool>& fighters_beneath(const std::vector<Rect>& boxes);

 private:
  void on_frame(int frame) override;
  void set_up();
  void tear_down();
  void born_stage(std::string_view stage_class);
  Projectile* fire(std::vector<Projectile*>& list, std::string_view shot_class, Point at,
                   double rotation);
  bool running() const { return !global.battle_end && global.game_pause == Pause::running; }

  void game_main_script();
  void ctrl_p_shot();
  void ctrl_e_shot();
  void ctrl_p_msl();
  void ctrl_e_msl();
  void ctrl_player();
  void ctrl_enemy();
  void remove_enemy(int index);
  void update_enemy(Enemy& enemy, int index, const Rect& mech_box);
  void ctrl_efct();
  void ctrl_ui_lockon();
  void ctrl_dropitem();

  ui_main& hud;
  ArtSearch fighter_search_;  // Kept from update to update, so that its lists keep their room.
  Clip& box_bg = child("box_bg");
  Clip& battle_field = child("battle_field");
  Clip& box_stage = battle_field.child("box_stage");
  Clip& box_chara = battle_field.child("box_chara");
  Clip& box_dropitem = battle_field.child("box_dropitem");
  Clip& box_shot = battle_field.child("box_shot");
  Clip& box_efct = battle_field.child("box_efct");
  Clip& box_ui = battle_field.child("box_ui");
  MissionStage* stage_main = nullptr;
  HandlerId loop_ = 0;

  BattleLists lists_;
  HitTests hits_{global, *this, lists_};
  Targeting targeting_{global, *this, lists_};
  FieldCamera camera_{global, battle_field};
};

}  // namespace sortie
