#include "mech/sortie.h"

#include <algorithm>

namespace sortie {
namespace {

constexpr std::string_view dummy_clip = "en01_gunner01";

TestSetup with_dummy() {
  TestSetup setup;
  setup.doubles = [](ClipClasses& classes) { classes.add<Dummy>(dummy_clip); };
  return setup;
}

}  // namespace

Dummy::Dummy(const ClipInit& init) : Enemy(init) {
  life = life_max = 1;
  tgted_y = -30;  // The auto lock adds 30, so the mech aims from its feet at the dummy's.
}

Sortie::Sortie(Loadout loadout) : TestGame(with_dummy()) {
  enter_battle(1, [&](Progress& progress) {
    progress.armor_id = loadout.armor;
    progress.wep1_id = loadout.wep1;
    progress.wep2_id = loadout.wep2;
  });
  global.enemy_destroy_num = -1000;  // The first wave waits for this to reach 0.
  tick(60);
}

Dummy& Sortie::add_target(Point offset) {
  battle().born_enemy(mech().x + offset.x, mech().y + offset.y, dummy_clip, 1, 1);
  target_ = &battle().lists().enemy.back()->as<Dummy>();
  tick(2);
  return *target_;
}

void Sortie::remove_target() {
  target_->remove_flg = true;
  tick(2);
}

int Sortie::until_motion(int motion, int limit) {
  return tick_until([&] { return mech().motion() == motion; }, limit);
}

std::vector<Fired> Sortie::watch_fire(int frames, bool tapping) {
  // Between the touch decoder and the battle loop there is no place for a handler, so this tap is
  // seen by the weapon clips alone. No finger can tap in every frame.
  const HandlerId taps = global.add_frame_handler([&] {
    if (tapping) global.ctrl_touch = Direction::tap;
  });
  const BattleLists& lists = battle().lists();
  std::vector<Fired> fired;
  for (int frame = 0; frame < frames; ++frame) {
    std::vector<Projectile*> known = lists.p_shots;
    known.insert(known.end(), lists.p_msls.begin(), lists.p_msls.end());
    tick();
    if (step() != seq_battle) break;  // A battle that has ended takes its lists with it.
    for (const auto* list : {&lists.p_shots, &lists.p_msls}) {
      for (const Projectile* shot : *list) {
        if (std::count(known.begin(), known.end(), shot) == 0) {
          fired.push_back(
              {frame, std::string(shot->class_name()), shot->position(), shot->shot_rot});
        }
      }
    }
  }
  global.remove_frame_handler(taps);
  return fired;
}

}  // namespace sortie
