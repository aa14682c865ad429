/*
 * Runs a real battle for the enemy tests and records what appears in it. The constructor enters
 * the mission and holds back the waves, `spawn` adds an enemy and restarts the count, and every
 * waiting helper goes through `tick`, which notes new shots and effects after each update.
 * `decide` and `updates_in` look at the newest enemy, so a spawn must come first.
 */
#include "enemies/range.h"

namespace sortie {
namespace {

constexpr int flat_mission = 3;

class Dummy : public Player {
 public:
  Dummy(const ClipInit& init, double* damage) : Player(init), damage_(*damage) {
    set_body("player01_main");
  }

  // Emptying `p_dmg` makes each hit count once.
  void main_script() override { damage_ += std::exchange(global.p_dmg, 0); }

 private:
  double& damage_;
};

TestSetup setup_for(Range::Opponent opponent, double* damage) {
  if (opponent == Range::real_mech) return {};
  return {.doubles = [damage](ClipClasses& classes) { classes.add<Dummy>("player01", damage); }};
}

}  // namespace

// `game` is built before `mech_damage` is set, so only its address is passed on here. The battle
// starts in the body, when both are ready.
Range::Range(Opponent opponent, const std::function<void(Progress&)>& prepare)
    : game(setup_for(opponent, &mech_damage)) {
  game.enter_battle(flat_mission, prepare);
  global.enemy_destroy_num = -1000;  // The first wave waits for 0.
  game.tick(3);
  mech().move_to({0, ground});
  game.random.always = 0;
}

Enemy& Range::spawn(std::string_view enemy_class, Point at, int enemy_type) {
  battle().born_enemy(at.x, at.y, enemy_class, enemy_type, 1);
  game.stage.run_scripts();
  update = 0;
  return enemy();
}

void Range::tick(int frames) {
  for (int i = 0; i < frames; ++i) {
    ++update;
    game.tick();
    note_births();
  }
}

// Asks before each update, so 0 means that it held already.
int Range::tick_until(const std::function<bool()>& done, int limit) {
  for (int frames = 0; frames <= limit; ++frames) {
    if (done()) return frames;
    tick();
  }
  return -1;
}

void Range::pause_for(int frames) {
  global.game_pause = Pause::paused;
  tick(frames);
  global.game_pause = Pause::resuming;
  tick();
}

bool Range::decide(int code, int count, int motion_id) {
  // Aims at the middle of the code's share of the draws, clear of rounding at its edges.
  game.random.always = (code + 0.5) / count;
  const bool shown = tick_until([&] { return enemy().motion() == motion_id; }, 100) >= 0;
  game.random.always = 0;
  return shown;
}

int Range::updates_in(int motion_id) {
  return tick_until([&] { return enemy().motion() != motion_id; });
}

std::vector<Range::Birth> Range::born(std::string_view class_name) const {
  std::vector<Birth> some = births;
  std::erase_if(some, [&](const Birth& birth) { return birth.class_name != class_name; });
  return some;
}

std::vector<int> Range::updates_of(std::string_view class_name) const {
  std::vector<int> updates;
  for (const Birth& birth : born(class_name)) updates.push_back(birth.update);
  return updates;
}

void Range::note_births() {
  std::vector<const Clip*> present;
  const auto note = [&](const Clip& clip, double angle) {
    present.push_back(&clip);
    // Known by address. `known_` keeps only what is still present, so an address used again later
    // counts as new.
    if (std::find(known_.begin(), known_.end(), &clip) == known_.end()) {
      births.push_back({std::string(clip.class_name()), update, clip.position(), angle});
    }
  };
  const BattleLists& lists = battle().lists();
  for (const Projectile* shot : lists.e_shots) note(*shot, shot->shot_rot);
  for (const Projectile* missile : lists.e_msls) note(*missile, missile->shot_rot);
  for (const Effect* effect : lists.efct) note(*effect, effect->rotation);
  known_ = std::move(present);
}

}  // namespace sortie
