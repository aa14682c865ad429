/*
 * Holds the battle scripts of the missions in one constant table and hands them out by mission
 * number. A row's place is its number, so a row put in the middle would renumber those behind it.
 * MissionStage keeps a reference to its row, starts the background and the tune from it, and then
 * sends the waves in the order they are listed, all the enemies of a wave in one update. The
 * coordinates go to the manager's spawner as they stand, in field pixels. The enemy kinds are
 * shared by the missions, so a change to one reaches every wave that uses it.
 */
#include "battle/mission_scripts.h"

#include <array>

#include "core/tables.h"

namespace sortie {
namespace {

// These five kinds share one clip class and differ only in the type number, which goes to the
// spawner with the class name. The order of the values is that of the fields in EnemyKind, so
// {"en01_gunner00", 11} sets the class and enemy_type and leaves radar_size at 1.
constexpr EnemyKind light_gun = {"en01_gunner00", 11};
constexpr EnemyKind light_pod = {"en01_gunner00", 12};
constexpr EnemyKind heavy_gun = {"en01_gunner00", 21};
constexpr EnemyKind heavy_pod = {"en01_gunner00", 22};
constexpr EnemyKind sniper = {"en01_gunner00", 23};
// Only the class is given here and for the flyer, so both the type and the radar size keep their
// default of 1.
constexpr EnemyKind tank = {"en04_tank01"};
constexpr EnemyKind flyer = {"en05_fly01"};
// The fields are named in order to skip enemy_type, which stays 1. Written by position as
// {"enb01_cyclops", 2}, the 2 would become the type, and the radar size would stay 1.
constexpr EnemyKind cyclops = {.enemy_class = "enb01_cyclops", .radar_size = 2};
constexpr EnemyKind rex = {.enemy_class = "enb02_rex", .radar_size = 2};
constexpr EnemyKind wasp = {.enemy_class = "enb03_wasp", .radar_size = 2};

// clang-format off
const std::array<MissionScript, mission_count> scripts = {{
    // Mission 1
    {"bg_desert01", "mu_vntr01", {
        {{{tank, 1500, 400}, {tank, 1650, 400}}},
        {{{tank, 0, 400}, {tank, 200, 400}, {light_pod, 400, -300}}},
        {{{tank, 1400, 400}, {tank, 1600, 400}, {light_gun, 1800, -300},
          {light_gun, 1700, -300}}},
    }},
    // Mission 2
    {"bg_city01", "mu_vntr02", {
        {{{flyer, 600, -250}, {flyer, 850, -300}, {flyer, 1200, -150}}},
        {{{tank, 1500, 400}, {tank, 1700, 400}, {light_gun, 1600, -300},
          {light_gun, 1450, -300}}},
        {{{sniper, 800, -300}}},
    }},
    // Mission 3
    {"bg_grass01", "mu_vntr03", {
        {{{light_pod, 800, -300}, {heavy_gun, 850, -300}, {light_pod, 900, -300}}},
        {{{tank, 1200, 400}, {tank, 1650, 400}, {light_gun, 1600, -300},
          {light_gun, 1600, -300}}},
        {{{tank, 1200, 400}, {tank, 1400, 400}, {tank, 1600, 400},
          {light_gun, 1650, -300}, {light_gun, 1675, -300}, {light_pod, 550, -300},
          {light_pod, 500, -300}}},
        {{{light_gun, -150, -300}, {light_gun, -200, -300}, {sniper, -250, -300}}},
        {{{cyclops, 900, -100}}, "mu_boss01"},
    }},
    // Mission 4
    {"bg_desert01", "mu_vntr04", {
        {{{light_gun, 1100, -300}, {light_gun, 1250, -250}, {light_pod, 1400, -200},
          {light_pod, 1550, -150}}},
        {{{heavy_gun, -500, -300}, {heavy_gun, -650, -250}, {heavy_pod, -800, -200},
          {sniper, -950, -150}}},
        {{{heavy_gun, 1000, -300}, {heavy_gun, 1150, -250}, {sniper, 1300, -200},
          {sniper, 1450, -150}, {light_gun, 0, -300}, {light_gun, -150, -250},
          {light_pod, -300, -200}, {light_pod, -450, -150}}},
    }},
    // Mission 5
    {"bg_city01", "mu_vntr05", {
        {{{flyer, 600, -250}, {flyer, 850, -300}, {flyer, 1200, -150}}},
        {{{flyer, 0, -150}, {flyer, -100, -300}, {flyer, -200, -150},
          {flyer, -400, -300}, {flyer, -600, -150}, {flyer, -800, -300}}},
        {{{flyer, 500, -400}, {flyer, 500, -200}, {flyer, 500, 0},
          {flyer, 700, -400}, {flyer, 700, -200}, {flyer, 700, 0},
          {flyer, 900, -400}, {flyer, 900, -200}, {flyer, 900, 0}}},
    }},
    // Mission 6
    {"bg_desert01", "mu_vntr03", {
        {{{light_pod, 800, -300}, {heavy_gun, 850, -300}, {light_pod, 900, -300}}},
        {{{heavy_gun, 800, -300}, {heavy_gun, 850, -300}, {light_pod, 1100, -300},
          {light_pod, 1150, -300}}},
        {{{tank, 0, 400}, {tank, 300, 400}, {tank, 600, 400},
          {tank, 900, 400}, {tank, 1200, 400}, {tank, 1300, 400},
          {tank, 1900, 400}}},
        {{{rex, 900, 100}}, "mu_boss01"},
    }},
    // Mission 7
    {"bg_desert02", "mu_vntr02", {
        {{{flyer, 800, -300}, {flyer, 850, -300}, {flyer, 900, -300}}},
        {{{tank, 1500, 400}, {tank, 1800, 400}, {heavy_pod, 1600, -300},
          {heavy_pod, 1600, -300}}},
        {{{tank, -800, 400}, {tank, -600, 400}, {tank, -400, 400},
          {heavy_gun, 1650, -300}, {heavy_gun, 1675, -300}, {flyer, 550, -300},
          {flyer, 500, -300}}},
        {{{sniper, -150, -300}, {heavy_pod, -200, -300}, {heavy_pod, -250, -300},
          {flyer, -500, -200}, {flyer, 0, -200}, {flyer, 900, -200}}},
        {{{sniper, 500, -300}, {sniper, 550, -300}, {sniper, 600, -300},
          {tank, 100, 400}, {tank, 300, 400}, {tank, 600, 400},
          {heavy_pod, 0, -300}, {heavy_pod, 50, -300}}},
        {{{cyclops, 300, -100}, {heavy_pod, 500, -300}, {heavy_gun, 550, -300},
          {sniper, 600, -300}, {tank, -1000, -300}, {tank, 1000, -300}}, "mu_boss01"},
    }},
    // Mission 8
    {"bg_desert01", "", {
        {{{cyclops, 900, -100}}, "mu_vntr05"},
        {{{cyclops, 900, -100}, {sniper, -500, -300}, {sniper, 500, -300},
          {sniper, 1500, -300}}},
        {{{rex, 900, -100}}},
    }},
    // Mission 9
    {"bg_desert01", "", {
        {{{wasp, 900, 100}}, "mu_boss01"},
        {{{cyclops, 900, -100}, {cyclops, 0, -100}}},
        {{{rex, 900, -100}, {cyclops, 0, -100}, {sniper, -500, -300},
          {sniper, 500, -300}, {sniper, 1500, -300}}},
    }},
    // Mission 10
    {"bg_city01", "", {
        {{{wasp, 900, -100}, {wasp, -900, -100}}, "mu_boss01"},
        {{{rex, 900, -100}, {cyclops, 0, -100}}},
        {{{rex, 900, -100}, {rex, 0, -100}, {cyclops, -500, -300},
          {cyclops, 500, -300}, {wasp, 1500, -300}}},
    }},
}};
// clang-format on

}  // namespace

// Missions count from 1 and the array from 0, so mission 3 reads index 2. A number outside the
// table makes at() throw std::out_of_range; 0 does so too, as -1 turns into a huge unsigned index.
// The reference stays good until the program ends, so a stage may keep it.
const MissionScript& mission_script(int mission) { return scripts.at(mission - 1); }

}  // namespace sortie
