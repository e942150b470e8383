/*
 * Holds Rimola's clip table and returns it as a read-only span. Each constant row names one clip
 * and gives its intro, loop and outro parts. Its names are the keys that Rimola's profile and
 * sleepy-yawn flow ask for. Unlike Oblin's table, it has no row named "sleepy_loop" or "yawn".
 */
#include "app/views/characters/rimola_clip_rows.h"

namespace app {

namespace {

// Repeated runs, such as those in "celebratory" and in the two surprised rows, are written out
// entry by entry. An empty intro or outro string means the clip has no such part.
constexpr ClipRow kRows[] = {
    // name, intro, loop, outro
    {"default", "", "0-1x9", ""},
    {"default_blink", "", "0x9, 2x4, 3x5", ""},
    {"happy", "4x5", "5x4, 6x5", "7-8x4"},
    {"excited", "", "9x3, 10x4", "11x3, 12x1"},
    {"surprised", "13x5, 14x4", "15x9", "16x4"},
    {"confused", "", "17x5, 18x6", "19x4, 20x14, 21x3, 22x48, 23x4"},
    {"sad", "24-26x5, 27x12, 28x5, 29x21", "30x5, 31x6", "32-34x5, 35x13, 36x5, 37x6"},
    {"angry", "38x12, 39x5", "40-41x3, 42x4, 43x75", "44x4"},
    {"celebratory", "", "45x24, 46x8, 47-48x5, 47-48x5, 47x5, 49x3", "50x16, 51x5"},
    {"walking", "", "52-57x4", ""},
    {"walking_offset", "", "54-57x4, 52-53x4", ""},
    {"walking_blinking", "", "58-60x4, 61x3, 62x1, 63-64x4", ""},
    {"walking_blinking_offset", "", "60x4, 61x3, 62x1, 63-64x4, 58-59x4", ""},
    {"running", "", "65x3, 66x2, 67-68x3, 69x2, 70x3", ""},
    {"running_offset", "", "67x3, 68x2, 69-70x3, 65x2, 66x3", ""},
    {"running_blinking", "", "71x3, 72x2, 73-74x3, 75x2, 76x3", ""},
    {"idle_1", "77x7, 78x4, 79x12, 80x6", "81x3, 82x4, 83x5, 84x4, 85x6", "86x10, 87x5"},
    {"idle_2", "88x4, 89x9, 90x4, 91x13, 92x3, 93x24", "94x24, 95-99x4, 100x24",
     "101x4, 102x9, 103x4"},
    {"asleep", "", "104x6, 105x10, 106x6, 107x10", ""},
    {"waking_up", "",
     "108x10, 109x5, 110x8, 111x15, 112x18, 113x5, 114x19, 115x4, 116-120x7, 121x17, 122x6", ""},
    {"drowsing", "", "109x7, 110x8, 111x9, 110x8, 111x9, 110x8, 109x7", ""},
    {"yawn_daytime", "", "123x6, 124x7, 125x17, 126x10, 127x6", ""},
    {"yawn_sleepy", "", "123x6, 124x7, 125x17, 126x10, 123x4", ""},
    {"default_sleepy", "", "128-129x8", ""},
    {"sleepy", "", "128-129x8, 130x6, 131x5, 130x6, 131x5, 132-133x6, 134x5, 135x8", ""},
    {"eating_idle", "", "137x21, 138x24, 139x6, 140x22, 141x15, 142x24, 143x6", ""},
    {"eating_surprised", "144x4, 145x3", "146-147x4, 146-147x4, 146-147x4", "144x4"},
    {"happy_surprised", "148x4, 149x3", "150-151x4, 150-151x4, 150-151x4", "148x4"},
    {"eating_layer_1", "", "154-155x4", ""},
    {"eating_layer_2", "", "152-153x4", ""},
    {"eating_chewing", "156x4",
     "157x7, 158x4, 157x7, 158x4, 157x7, 158x4, 157x7, 158x4, 159x8, 160x2, 161x3, 162x11", ""},
    {"walking_left", "", "163-168x4", ""},
};

}  // namespace

std::span<const ClipRow> rimolaClipRows() {
  // The array has static storage, so the returned span stays valid for the whole program.
  return kRows;
}

}  // namespace app
