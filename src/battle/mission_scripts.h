// What happens in each mission: who comes, where, and to which music.
#pragma once

#include <string_view>
#include <vector>

namespace sortie {

struct EnemyKind {
  std::string_view enemy_class;
  int enemy_type = 1;
  int radar_size = 1;
};

struct Spawn {
  EnemyKind kind;
  double x, y;
};

// A wave comes when the last enemy of the one before has left the field.
struct Wave {
  std::vector<Spawn> spawns;
  // When there is one, the boss warning is shown first and this tune starts with the wave.
  std::string_view boss_tune = {};
};

struct MissionScript {
  std::string_view background;
  std::string_view tune;  // Empty for a mission that opens in silence.
  std::vector<Wave> waves;
};

const MissionScript& mission_script(int mission);

}  // namespace sortie
