#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "battle/manager.h"
#include "core/motions.h"
#include "support/test_game.h"

namespace sortie {

constexpr double ground = 400;

// A proving ground: a real battle on flat ground to which no wave ever comes. Unless the real mech
// is asked for, a dummy stands in for it, which stays where it is put and never fires or dies.
//
// Random numbers are all 0 until a test says otherwise, which every walker takes as "carry on".
class Range {
 public:
  enum Opponent { dummy, real_mech };

  // A projectile or an effect, as it came into being.
  struct Birth {
    std::string class_name;
    int update;
    Point at;
    double angle;
  };

  explicit Range(Opponent opponent = dummy, const std::function<void(Progress&)>& prepare = {});

  // Returns with its frame 1 done, and counts updates from there.
  Enemy& spawn(std::string_view enemy_class, Point at, int enemy_type = 1);
  void tick(int frames = 1);
  // Returns how many frames it took, or -1.
  int tick_until(const std::function<bool()>& done, int limit = 1000);
  void pause_for(int frames);

  // Has the enemy draw `code` of `count` decisions until it shows the motion. False if it never
  // does.
  bool decide(int code, int count, int motion_id);
  int updates_in(int motion_id);  // That follow before it leaves the motion.

  std::vector<Birth> born(std::string_view class_name) const;
  std::vector<int> updates_of(std::string_view class_name) const;
  int count(std::string_view class_name) const { return std::ssize(born(class_name)); }

  root_main1& battle() const { return game.sequence().root_main->as<root_main1>(); }
  Player& mech() const { return *battle().lists().player; }
  Enemy& enemy() const { return *battle().lists().enemy.back(); }

  TestGame game;
  CTRL_PR& global = game.global;
  int update = 0;
  double mech_damage = 0;  // What the dummy has taken.
  std::vector<Birth> births;

 private:
  void note_births();

  std::vector<const Clip*> known_;
};

}  // namespace sortie
