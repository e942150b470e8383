/*
 * Holds Fusto's clip rows as a constant table and hands them out as a span over it.
 */
#include "app/views/characters/fusto_clip_rows.h"

namespace app {

namespace {

// Each row gives the name, intro, loop and outro. An empty intro or outro gives a clip without
// that span, while every loop must be non-empty. For example, "sad" loops over "26-27x4, 26-27x4":
// frames 26, 27, 26, 27 at 4 ticks each, 16 ticks a pass. "walk_offset" lists the same six frames
// as "walk" rotated to start at 55, and "run_offset" likewise rotates the frames and holds of
// "run". Names must stay unique, since `makeClipTable` refuses a repeat.
constexpr ClipRow kRows[] = {
    // name, intro, loop, outro
    {"default", "", "0-1x9", ""},
    {"default_blink", "", "2x9, 3x4, 4x5", ""},
    {"happy", "5-7x3", "8x32, 9x3, 8x32", "5x3"},
    {"excited", "10x3", "11x3, 12x4, 13x3, 14x8", "15x4, 10x3"},
    {"happy_surprised", "16x3", "17x3, 18x4, 19x3", "20x3"},
    {"confused", "21x4", "22-23x7", "24x4"},
    {"sad", "25x4", "26-27x4, 26-27x4", "28-29x4, 28-29x4"},
    {"angry", "30x3, 31x21, 32x3, 33x9, 34-35x3, 36x21", "37x3, 38x35, 39x3, 36x75", "40x7, 41x3"},
    {"celebratory", "42x3", "43x15, 44x3, 45-50x4, 51x28", "52x3"},
    {"walk", "", "53-58x4", ""},
    {"walk_offset", "", "55-58x4, 53-54x4", ""},
    {"walk_withblink", "", "53-56x4, 59x1, 60x3, 58x4", ""},
    {"walk_withblink_offset", "", "55-56x4, 59x1, 60x3, 58x4, 53-54x4", ""},
    {"run", "", "61x3, 62x2, 63-64x3, 65x2, 66x3", ""},
    {"run_withblink", "", "61x3, 62x2, 63x3, 67x3, 68x2, 66x3", ""},
    {"run_offset", "", "63-64x3, 65x2, 66x3, 61x3, 62x2", ""},
    {"hackysack", "69x4, 70x15, 71x3, 72x4, 73-74x3, 75x2, 76x1", "77x4, 78-79x3, 80x4, 79x3, 78x3",
     "77x4, 81x2, 82x1, 83x4, 71x2, 84x3, 70x10"},
    {"ocarina", "85-87x3, 88x16, 89x3, 90x4, 91x2, 92x1, 93x4, 94x6",
     "95x16, 96-98x3, 99x2, 100x10, 95x8, 99-100x4, 95x10, 100x8", "101x3, 102x22, 103x4"},
    {"asleep", "", "104x5, 105x20, 106x5, 107x20", ""},
    {"wakeup", "", "108x26, 109-110x3, 111x7, 112-113x3, 114x7, 115-116x3, 117x19, 118x3", ""},
    {"drowsing", "", "108x28", ""},
    {"yawn", "119x4, 120x10, 121x4, 122x3, 123x5", "122x7, 123x5, 122x1", "124x6, 125x15, 126x4"},
    {"default_sleepy", "", "127-128x9", ""},
    {"sleepy", "", "127x9, 128x30, 129x3, 130x4, 131x3, 132x4, 133x22", "134x3"},
    {"eating_idle", "", "135x24, 136x11, 137x24, 138x5, 139-140x24, 141x5", ""},
    {"eating_surprised", "142x4", "143x4, 144x5", ""},
    {"eating_layer_1", "", "147x3", ""},
    {"eating_layer_2", "", "146x3", ""},
    {"chewing", "145x3", "148x6, 149x4", "150x8, 151x3"},
    {"walk_left", "", "152-157x4", ""},
    {"room_walk_right", "", "164-169x4", ""},
    {"room_walk_left", "", "172-177x4", ""},
    {"surprised", "16x3, 158-159x3", "160x24", "161x4"},
};

}  // namespace

std::span<const ClipRow> fustoClipRows() {
  return kRows;
}

}  // namespace app
