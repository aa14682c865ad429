#include "mech/weapon_table.h"

namespace sortie {

// Where the arms differ, a pair of the same weapon fires in turn instead of as one.
// clang-format off
const std::array<WeaponKind, 14> weapon_kinds = {{
    //                             first shot, return                           turn
    // name  cycle                 arm 1     arm 2      shot       shots rounds once each offset
    {"none", Cycle::none,          {},       {},       {}},
    {"mg01", Cycle::automatic,     {6, 8},   {5, 8},   {"shot_mg01",  1,  1,    4}},
    {"mg03", Cycle::automatic,     {5, 7},   {5, 7},   {"shot_mg01",  1,  1,    4,   0,   0, "shot_mg03"}},
    {"fs01", Cycle::automatic,     {5, 7},   {5, 7},   {"shot_fs01",  1,  1,    4}},
    {"sg01", Cycle::automatic,     {5, 15},  {6, 15},  {"shot_sg01",  5,  1,    0,   10}},
    {"sg02", Cycle::automatic,     {5, 15},  {6, 18},  {"shot_sg01",  10, 1,    0,   15}},
    {"bz01", Cycle::tap,           {6, 15},  {6, 15},  {"shot_bz01"}},
    {"sr01", Cycle::tap,           {6, 25},  {6, 25},  {"shot_cn01",  1,  1,    4}},
    {"cn02", Cycle::tap,           {6, 15},  {6, 15},  {"shot_cn02",  2,  1,    4,   0,   15}},
    {"bz03", Cycle::burst,         {6, 40},  {6, 40},  {"shot_bz01"}},
    {"rg01", Cycle::railgun,       {13, 21}, {13, 21}, {"shot_rg01"}},
    {"gg01", Cycle::heavy_gatling, {16, 35}, {17, 35}, {"shot_mg01",  2,  2,    4,   0,   10}},
    {"gg02", Cycle::light_gatling, {16, 35}, {17, 35}, {"shot_mg01",  1,  1,    8}},
    {"sld01", Cycle::shield,       {7, 15},  {7, 16},  {"shot_sld01"}},
}};
// clang-format on

}  // namespace sortie
