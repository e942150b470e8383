/*
 * Holds Oblin's clip table and hands it out as a read-only span. Each constant row names one clip
 * and gives its intro, loop and outro parts as comma-separated entries. The row names are the keys
 * that the character's flows and profile ask for, such as "default_sleepy", "yawn_daytime",
 * "drowsing" and "idle_1", so renaming a row means renaming those uses too.
 */
#include "app/views/characters/oblin_clip_rows.h"

namespace app {

namespace {

// An empty intro or outro string means the clip has no such part. Some rows carry identical
// strings under different names, such as "eating_surprised" and "happy_surprised", or
// "yawn_daytime" and "yawn_sleepy".
constexpr ClipRow kRows[] = {
    // name, intro, loop, outro
    {"default", "", "0-1x9", ""},
    {"default_blink", "", "0x9, 2x4, 3x5", ""},
    {"happy", "4x5, 5x2", "6x5, 7x4", "8x4"},
    {"excited", "", "9x6, 10x4, 11x6, 12x5", "13-14x4, 15x3"},
    {"surprised", "17x5, 18x4", "19x9", "20x4"},
    {"confused", "", "21x8, 22x6", "23x4"},
    {"sad", "24x10, 25x3", "26-27x4", "28x5, 29x4"},
    {"angry", "", "30x6, 31x4, 32x3, 33x2, 34x60", "35x4, 36x3"},
    {"celebratory", "", "38x4, 39x7, 40x4, 41x7", "42x4, 43x5, 44x4, 45x3"},
    {"walking", "", "47-52x4", ""},
    {"walking_offset", "", "49-52x4, 47-48x4", ""},
    {"walking_blinking", "", "53-55x4, 56x3, 57x1, 58-59x4", ""},
    {"walking_blinking_offset", "", "55x4, 56x3, 57x1, 58-59x4, 53-54x4", ""},
    {"running", "", "60x3, 61x2, 62-63x3, 64x2, 65x3", ""},
    {"running_offset", "", "62x3, 63x2, 64-65x3, 60x2, 61x3", ""},
    {"running_blinking", "", "66x3, 67x2, 68-69x3, 70x2, 71x3", ""},
    {"idle_1", "72x3, 73x13", "74-77x3", "78x2, 79x8, 80x3"},
    {"idle_2", "82-83x3, 84x4, 85x5, 86x12, 87x2", "88x3, 89x4", "90-91x3"},
    {"asleep", "", "92x10, 93-94x6, 95x10", ""},
    {"waking_up", "", "96x14, 97x7, 98-99x5, 100x3", ""},
    {"drowsing", "", "96x14, 97x7, 96x20", ""},
    {"yawn", "", "102x5, 103x3, 104x5, 105x8, 106-107x6, 102x3, 108x22", ""},
    {"yawn_daytime", "", "102x5, 103x3, 104x5, 105x8, 106x6, 102x3", ""},
    {"yawn_sleepy", "", "102x5, 103x3, 104x5, 105x8, 106x6, 102x3", ""},
    {"default_sleepy", "", "108-109x9", ""},
    {"sleepy", "110x9, 111x5", "112x6, 113x17, 114x7, 115x12, 116x6, 117x3, 118x17, 119x3", ""},
    {"sleepy_loop", "", "116-117x3, 118x17, 119x3, 112x6, 113x17, 114x7, 115x12", ""},
    {"eating_idle", "", "120x24, 121x11, 122x24, 123x5, 124-125x24, 126x5", ""},
    {"eating_surprised", "127-128x3", "129-130x4", "127x3"},
    {"happy_surprised", "127-128x3", "129-130x4", "127x3"},
    {"eating_layer_1", "133x4", "134x4, 133x4", ""},
    {"eating_layer_2", "131x4", "132x4, 131x4", ""},
    {"eating_chewing", "135x4",
     "136x4, 137x7, 136x4, 137x7, 136x4, 137x7, 136x4, 137x7, 138x8, 139x2, 140x3, 141x11", ""},
    {"walking_left", "", "142-147x4", ""},
};

}  // namespace

std::span<const ClipRow> oblinClipRows() {
  // The span views a constexpr array with static storage, so it stays valid for the whole program.
  return kRows;
}

}  // namespace app
