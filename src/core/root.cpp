/*
 * Starts the game over the root's first two frames and joins the stage's events to the shared
 * record. The first frame makes sure that a save record exists; the second fills the mission
 * tables, adds the sequence, begins listening and stops the timeline. After that, work arrives
 * through frame handlers and stage callbacks, which leave their results in the record.
 */
#include "core/root.h"

#include <utility>

#include "core/sequence.h"
#include "platform/stage.h"

namespace sortie {
namespace {

constexpr int frame_open_save = 1;
constexpr int frame_start_game = 2;

// Two missions that were never made are still listed for the first material. They stay locked.
constexpr int unmade_missions_material = 1;
constexpr int last_listed_mission = 12;

bool drops(int mission, int material) {
  // The drop table ends at mission 10, so 11 and 12 are answered here and never index it.
  if (mission > mission_count) return material == unmade_missions_material;
  const auto& slots = prob_mission_drop_matels[mission];
  return std::any_of(slots.begin(), slots.end(),
                     [&](Drop drop) { return drop.material == material; });
}

}  // namespace

CTRL_PR::CTRL_PR(const ClipInit& init, const Services& services)
    : Clip(init),
      SoundControl(services.sound, app_away),
      save_data(services.storage, services.log),
      services_(services) {
  if (services.ads.supported()) {
    add_frame_handler([bridge = &ad_bridge_.emplace(*this, services.ads, services.ad_units)] {
      bridge->PR_PLAY();
    });
  } else {
    trace("No ad service: playing without ads and continues.");
  }
}

void CTRL_PR::on_frame(int frame) {
  if (frame == frame_open_save) save_data.save_initialize();
  if (frame == frame_start_game) {
    // The title has not read the save yet, so this opens nothing beyond the first missions;
    // entering the hangar runs it again.
    unlock_mission();
    drop_mission_info();
    main_sequence = &add_child<main_sequence1>("main_sequence1");
    listen();
    stop();
  }
}

void CTRL_PR::listen() {
  stage().on_press = [this] { stageMouseClick_ON(); };
  stage().on_release = [this] { stageMouseClick_OFF(); };
  stage().on_cancel_press = [this] {
    stageMouseClick_OFF();
    touch_decoder_.cancel_press();
  };
  stage().on_deactivate = [this] { onDeactivate(); };
  stage().on_activate = [this] { onActivate(); };
  stage().on_close = [this] { save_write(); };
  add_frame_handler([this] { touch_decoder_.ctrl_touch_script(stage().pointer()); });
  add_frame_handler([this] { bgm_ctrl(); });
}

void CTRL_PR::onDeactivate() {
  // Leaving twice without coming back keeps the place where the music stopped first.
  if (!std::exchange(app_away, true)) suspend_bgm();
  game_pause = Pause::paused;
  save_write();  // A phone may never bring the game back.
}

void CTRL_PR::onActivate() {
  // Must come before resume_bgm: while the flag is set, start() would only suspend the tune again.
  app_away = false;
  resume_bgm();
  if (game_pause == Pause::paused) game_pause = Pause::resuming;
}

void CTRL_PR::unlock_mission() {
  std::string line = "Unlocked missions:";
  for (int mission = 1; mission <= mission_count; ++mission) {
    // This only adds, so a deleted save needs the list reset elsewhere. With missions 1 and 2
    // cleared, 2 and 3 open.
    if (mission > 1 && cleared_mission[mission - 1] == 1) unlocked_mission[mission] = 1;
    if (unlocked_mission[mission] == 1) line += " " + std::to_string(mission);
  }
  trace(line);
}

void CTRL_PR::drop_mission_info() {
  for (int material = 1; material <= material_count; ++material) {
    std::string line = "Material " + std::to_string(material) + " drops in missions:";
    auto& row = drop_mission[material];
    size_t dropmission_num = 0;
    // A row holds six missions in rising order; later ones are dropped once it is full.
    for (int mission = 1; mission <= last_listed_mission && dropmission_num < row.size();
         ++mission) {
      if (!drops(mission, material)) continue;
      row[dropmission_num++] = mission;
      line += " " + std::to_string(mission);
    }
    trace(line);
  }
}

void CTRL_PR::init_p_skill() {
  p_skill_human = p_skill_antimsl = p_skill_limiteroff = false;
  p_skill_shortdash = p_skill_flightsystem = false;
  p_mode_limiteroff = false;
}

// The cast is unchecked, so a GameClip belongs only on a stage whose root is a CTRL_PR.
GameClip::GameClip(const ClipInit& init)
    : Clip(init), global(static_cast<CTRL_PR&>(init.stage.root())) {}

}  // namespace sortie
