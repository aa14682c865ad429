/*
 * Turns the pieces placed in a stage into solid boxes and keeps characters out of them. On its
 * second frame, a piece has the manager spawn a box at its own position and scale, while the
 * player's marker has the mech born there. bg_hit_main() then tests a character's two probes
 * against the boxes and corrects its position at once.
 */
#include "battle/ground.h"

#include "battle/manager.h"

namespace sortie {
namespace {

constexpr double head_room = 10;  // Left above a character that has bumped into a box from below.

// What is placed on the field reports on its second frame, when the manager has been set up.
constexpr int frame_report = 2;

struct PieceKind {
  std::string_view name;
  std::string_view box_class;
  GroundType gnd_type;  // None for a wall.
};

constexpr PieceKind piece_kinds[] = {
    {"symbol_bg_gnd_sand01", "bghitbox_gnd_sand01", gndtype_sand01},
    {"symbol_bg_gnd_road01", "bghitbox_gnd_road01", gndtype_road01},
    {"symbol_bg_side", "bghitbox_side", gndtype_none},
};

class StagePiece : public BattleClip {
 public:
  StagePiece(const ClipInit& init, const PieceKind& kind) : BattleClip(init), kind_(kind) {}

 private:
  void on_frame(int frame) override {
    if (frame != frame_report) return;
    if (kind_.gnd_type == gndtype_none) {
      root_main().born_stghit_side(x, y, scaleX, scaleY, kind_.box_class);
    } else {
      root_main().born_stghit_tall(x, y, scaleX, scaleY, kind_.box_class);
    }
  }

  const PieceKind& kind_;
};

class symbol_player01 : public BattleClip {
 public:
  using BattleClip::BattleClip;

 private:
  void on_frame(int frame) override {
    if (frame == frame_report) root_main().born_player(x, y);
  }
};

// The box's middle decides the side, with y growing downwards. For a box from 150 to 250 and a
// character 60 tall, feet at 160 are lifted to 150 to stand, while feet at 210 are put at 250 + 60
// + 10 = 320, below the box, and lose their vertical speed.
void meet_ground(Character& character, const StageBox& ground) {
  character.hitgnd_type = ground.gnd_type;
  if (character.y > ground.y) {
    character.y = ground.area().bottom + character.size_y + head_room;
    character.mov_y = 0;
  } else {
    character.y = ground.area().top;
    character.jump_flg = false;
  }
}

// Pushes the character out on the side of the wall's middle that it is on. With a size_x of 60 and
// a left edge at 100, it ends at x = 70. Exactly on the middle, nothing is changed.
void meet_wall(Character& character, const StageBox& wall) {
  if (character.x < wall.x) {
    character.x = wall.area().left - character.size_x / 2;
    character.wall_side = 1;
  } else if (character.x > wall.x) {
    character.x = wall.area().right + character.size_x / 2;
    character.wall_side = -1;
  }
}

template <class Meet>
void probe(Character& character, const Clip& feeler, const std::vector<StageBox*>& boxes,
           Meet meet) {
  Rect reach = character.field_box(feeler);
  for (const StageBox* box : boxes) {
    if (!reach.touches(box->area())) continue;
    meet(character, *box);
    // Measured again because the meeting may have moved the character; the old reach could touch
    // boxes that it has already left.
    reach = character.field_box(feeler);
  }
}

}  // namespace

void bg_hit_main(Character& character, const BattleLists& lists) {
  // Ground comes first, so that the side probe is measured at the height where the character has
  // ended up.
  probe(character, character.hit_tall, lists.bghit_tall, meet_ground);
  // Cleared here in every test, so a wall counts only in the frame in which it is met.
  character.wall_side = 0;
  probe(character, character.hit_side, lists.bghit_side, meet_wall);
}

void register_ground(ClipClasses& classes) {
  // One row registers both the piece and the box that it spawns, which keeps their names and
  // ground type in step.
  for (const PieceKind& kind : piece_kinds) {
    classes.add<StagePiece>(kind.name, kind);
    classes.add<StageBox>(kind.box_class, kind.gnd_type);
  }
  classes.add<symbol_player01>("symbol_player01");
}

}  // namespace sortie
