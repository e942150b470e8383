// Holds the three characters' clip tables against the columns that describe them: the span
// durations per clip, the clips with intros and outros, the frame range, the frames that no clip
// shows, the layered pair and the offset clips.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/views/characters/fusto_widget.h"
#include "app/views/characters/oblin_widget.h"
#include "app/views/characters/rimola_widget.h"
#include "tests/support/app/character_view_test_access.h"

namespace app {
namespace {

using testing::CharacterViewTestAccess;

// One row of a character's clip column: the clip name and its three span lengths in ticks, in the
// string form the test compares against.
struct ClipTicks {
  std::string name;
  std::string ticks;  // "intro / loop / outro", "-" for a span the clip lacks
};

// An offset clip paired with the plain clip whose loop it restarts two entries in.
struct OffsetPair {
  std::string plain;
  std::string offset;
  bool holdsRotate;  // false: the holds keep the plain clip's order by position
};

// Frame lists of the two eating layers; an empty list stands for a missing span.
struct LayeredPair {
  std::vector<int> introFrames1, loopFrames1, introFrames2, loopFrames2;
};

// Everything checked for one character: its shared table, the clip rows in table order, the span
// groupings, the frame facts, the layered pair, the offset pairs, and names used by other
// characters' tables that must not appear here.
struct TableFacts {
  std::string character;
  ClipTableRef table;
  std::vector<ClipTicks> clips;
  std::set<std::string> introAndOutro, introOnly, outroOnly;
  // highestFrame is the largest frame any span shows; unusedFrames are the frames from 0 up to it
  // that no span shows.
  int highestFrame;
  std::vector<int> unusedFrames;
  LayeredPair layers;
  std::vector<OffsetPair> offsets;
  std::vector<std::string> absentClips;
};

// Rows are listed in the order the table gives its keys, since the test compares whole sequences
// and not sets. Rimola's 32 rows, Fusto's 33 and Oblin's 34 match the sizes checked in
// EachTableIsBuiltOnceAndShared.
std::vector<TableFacts> transcribedFacts() {
  return {
      {"Rimola",
       CharacterViewTestAccess::clips<RimolaWidget>(),
       {
           {"default", "- / 18 / -"},
           {"default_blink", "- / 18 / -"},
           {"happy", "5 / 9 / 8"},
           {"excited", "- / 7 / 4"},
           {"surprised", "9 / 9 / 4"},
           {"confused", "- / 11 / 73"},
           {"sad", "53 / 11 / 39"},
           {"angry", "17 / 85 / 4"},
           {"celebratory", "- / 60 / 21"},
           {"walking", "- / 24 / -"},
           {"walking_offset", "- / 24 / -"},
           {"walking_blinking", "- / 24 / -"},
           {"walking_blinking_offset", "- / 24 / -"},
           {"running", "- / 16 / -"},
           {"running_offset", "- / 16 / -"},
           {"running_blinking", "- / 16 / -"},
           {"idle_1", "29 / 22 / 15"},
           {"idle_2", "57 / 68 / 17"},
           {"asleep", "- / 32 / -"},
           {"waking_up", "- / 142 / -"},
           {"drowsing", "- / 56 / -"},
           {"yawn_daytime", "- / 46 / -"},
           {"yawn_sleepy", "- / 44 / -"},
           {"default_sleepy", "- / 16 / -"},
           {"sleepy", "- / 63 / -"},
           {"eating_idle", "- / 118 / -"},
           {"eating_surprised", "7 / 24 / 4"},
           {"happy_surprised", "7 / 24 / 4"},
           {"eating_layer_1", "- / 8 / -"},
           {"eating_layer_2", "- / 8 / -"},
           {"eating_chewing", "4 / 68 / -"},
           {"walking_left", "- / 24 / -"},
       },
       {"happy", "surprised", "sad", "angry", "idle_1", "idle_2", "eating_surprised",
        "happy_surprised"},
       {"eating_chewing"},
       {"excited", "confused", "celebratory"},
       168,
       {136},
       {{}, {154, 155}, {}, {152, 153}},
       {{"walking", "walking_offset", true},
        {"walking_blinking", "walking_blinking_offset", true},
        {"running", "running_offset", false}},
       {"walk", "run", "walk_left", "hackysack", "ocarina", "wakeup", "chewing", "yawn",
        "sleepy_loop"}},
      {"Fusto",
       CharacterViewTestAccess::clips<FustoWidget>(),
       {
           {"default", "- / 18 / -"},
           {"default_blink", "- / 18 / -"},
           {"happy", "9 / 67 / 3"},
           {"excited", "3 / 18 / 7"},
           {"happy_surprised", "3 / 10 / 3"},
           {"confused", "4 / 14 / 4"},
           {"sad", "4 / 16 / 16"},
           {"angry", "63 / 116 / 10"},
           {"celebratory", "3 / 70 / 3"},
           {"walk", "- / 24 / -"},
           {"walk_offset", "- / 24 / -"},
           {"walk_withblink", "- / 24 / -"},
           {"walk_withblink_offset", "- / 24 / -"},
           {"run", "- / 16 / -"},
           {"run_withblink", "- / 16 / -"},
           {"run_offset", "- / 16 / -"},
           {"hackysack", "35 / 20 / 26"},
           {"ocarina", "45 / 71 / 29"},
           {"asleep", "- / 50 / -"},
           {"wakeup", "- / 80 / -"},
           {"drowsing", "- / 28 / -"},
           {"yawn", "26 / 13 / 25"},
           {"default_sleepy", "- / 18 / -"},
           {"sleepy", "- / 75 / 3"},
           {"eating_idle", "- / 117 / -"},
           {"eating_surprised", "4 / 9 / -"},
           {"eating_layer_1", "- / 3 / -"},
           {"eating_layer_2", "- / 3 / -"},
           {"chewing", "3 / 10 / 11"},
           {"walk_left", "- / 24 / -"},
           {"room_walk_right", "- / 24 / -"},
           {"room_walk_left", "- / 24 / -"},
           {"surprised", "9 / 24 / 4"},
       },
       {"happy", "excited", "happy_surprised", "confused", "sad", "angry", "celebratory",
        "hackysack", "ocarina", "yawn", "chewing", "surprised"},
       {"eating_surprised"},
       {"sleepy"},
       177,
       {162, 163, 170, 171},
       {{}, {147}, {}, {146}},
       {{"walk", "walk_offset", true},
        {"walk_withblink", "walk_withblink_offset", true},
        {"run", "run_offset", true}},
       {"walking", "running", "walking_left", "idle_1", "idle_2", "waking_up", "yawn_daytime",
        "yawn_sleepy", "eating_chewing"}},
      {"Oblin",
       CharacterViewTestAccess::clips<OblinWidget>(),
       {
           {"default", "- / 18 / -"},
           {"default_blink", "- / 18 / -"},
           {"happy", "7 / 9 / 4"},
           {"excited", "- / 21 / 11"},
           {"surprised", "9 / 9 / 4"},
           {"confused", "- / 14 / 4"},
           {"sad", "13 / 8 / 9"},
           {"angry", "- / 75 / 7"},
           {"celebratory", "- / 22 / 16"},
           {"walking", "- / 24 / -"},
           {"walking_offset", "- / 24 / -"},
           {"walking_blinking", "- / 24 / -"},
           {"walking_blinking_offset", "- / 24 / -"},
           {"running", "- / 16 / -"},
           {"running_offset", "- / 16 / -"},
           {"running_blinking", "- / 16 / -"},
           {"idle_1", "16 / 12 / 13"},
           {"idle_2", "29 / 7 / 6"},
           {"asleep", "- / 32 / -"},
           {"waking_up", "- / 34 / -"},
           {"drowsing", "- / 41 / -"},
           {"yawn", "- / 58 / -"},
           {"yawn_daytime", "- / 30 / -"},
           {"yawn_sleepy", "- / 30 / -"},
           {"default_sleepy", "- / 18 / -"},
           {"sleepy", "14 / 71 / -"},
           {"sleepy_loop", "- / 68 / -"},
           {"eating_idle", "- / 117 / -"},
           {"eating_surprised", "6 / 8 / 3"},
           {"happy_surprised", "6 / 8 / 3"},
           {"eating_layer_1", "4 / 8 / -"},
           {"eating_layer_2", "4 / 8 / -"},
           {"eating_chewing", "4 / 68 / -"},
           {"walking_left", "- / 24 / -"},
       },
       {"happy", "surprised", "sad", "idle_1", "idle_2", "eating_surprised", "happy_surprised"},
       {"sleepy", "eating_layer_1", "eating_layer_2", "eating_chewing"},
       {"excited", "confused", "angry", "celebratory"},
       147,
       {16, 37, 46, 81, 101},
       {{133}, {134, 133}, {131}, {132, 131}},
       {{"walking", "walking_offset", true},
        {"walking_blinking", "walking_blinking_offset", true},
        {"running", "running_offset", false}},
       {"walk", "run", "walk_left", "hackysack", "ocarina", "wakeup", "chewing"}},
  };
}

// Writes a span as its total tick count, or "-" when the clip lacks that span, matching the
// ClipTicks strings. The spot checks below fit a sum of holds: Rimola happy's loop holds 4 and 5
// give the 9 in "5 / 9 / 8".
std::string spanTicks(const FrameSpanRef& span) {
  return span ? std::to_string(span->totalTicks()) : "-";
}

// Collects a clip's non-null spans in intro, loop, outro order, so callers need not test each span
// for null.
std::vector<const FrameSpan*> spansOf(const SpriteClip& clip) {
  std::vector<const FrameSpan*> spans;
  for (const FrameSpanRef& span : {clip.intro, clip.loop, clip.outro}) {
    if (span) {
      spans.push_back(span.get());
    }
  }
  return spans;
}

// Moves the first two entries to the end, so {a, b, c, d} becomes {c, d, a, b}; it needs at least
// two entries.
template <typename T>
std::vector<T> rotatedByTwo(std::vector<T> values) {
  std::rotate(values.begin(), values.begin() + 2, values.end());
  return values;
}

TEST(CharacterClipTablesTest, TablesMatchTheirTranscribedColumns) {
  for (const TableFacts& facts : transcribedFacts()) {
    SCOPED_TRACE(facts.character);
    const ClipTable& table = *facts.table;

    // Clip names in table order, and each span's duration.
    std::vector<std::string> names;
    std::vector<std::string> ticks;
    for (const ClipTicks& clip : facts.clips) {
      names.push_back(clip.name);
      ticks.push_back(clip.ticks);
    }
    // keys() must come back in transcribed order, so a reordered table fails here even when it
    // holds the same clips.
    EXPECT_EQ(table.keys(), names);
    std::vector<std::string> actualTicks;
    // Built in iteration order and compared row by row with the transcribed strings, so iteration
    // must follow the same order as keys().
    for (const auto& [name, clip] : table) {
      actualTicks.push_back(spanTicks(clip.intro) + " / " + spanTicks(clip.loop) + " / " +
                            spanTicks(clip.outro));
    }
    EXPECT_EQ(actualTicks, ticks);

    // Which clips have an intro, an outro or both.
    std::set<std::string> introAndOutro, introOnly, outroOnly;
    // A clip with neither intro nor outro, such as default, lands in no set.
    for (const auto& [name, clip] : table) {
      if (clip.intro && clip.outro) {
        introAndOutro.insert(name);
      } else if (clip.intro) {
        introOnly.insert(name);
      } else if (clip.outro) {
        outroOnly.insert(name);
      }
    }
    EXPECT_EQ(introAndOutro, facts.introAndOutro);
    EXPECT_EQ(introOnly, facts.introOnly);
    EXPECT_EQ(outroOnly, facts.outroOnly);

    // Frame numbers and holds: their range, the highest frame, the frames no clip shows.
    std::set<int> shown;
    for (const auto& [name, clip] : table) {
      for (const FrameSpan* span : spansOf(clip)) {
        // Every frame of every span counts as shown, whatever its hold.
        shown.insert(span->frames().begin(), span->frames().end());
        for (int hold : span->holds()) {
          // Holds must lie within 1 to 75 for all three characters; the clip name is streamed so
          // that a failure names its clip.
          EXPECT_TRUE(hold >= 1 && hold <= 75) << name;
        }
      }
    }
    // The smallest shown frame must be 0 and the largest the transcribed highest, so unused frames
    // are gaps inside that range. For Rimola, every frame from 0 to 168 is shown except 136.
    EXPECT_EQ(*shown.begin(), 0);
    EXPECT_EQ(*shown.rbegin(), facts.highestFrame);
    std::vector<int> unused;
    for (int frame = 0; frame <= facts.highestFrame; ++frame) {
      if (shown.count(frame) == 0) {
        unused.push_back(frame);
      }
    }
    EXPECT_EQ(unused, facts.unusedFrames);

    // Exactly one layered pair, whose layers change frames together.
    std::vector<std::string> layered;
    // Only names containing _layer_ count, so the pair must be exactly eating_layer_1 then
    // eating_layer_2 in table order.
    for (const auto& [name, clip] : table) {
      if (name.find("_layer_") != std::string::npos) {
        layered.push_back(name);
      }
    }
    EXPECT_EQ(layered, (std::vector<std::string>{"eating_layer_1", "eating_layer_2"}));
    const SpriteClip& first = table.at("eating_layer_1");
    const SpriteClip& second = table.at("eating_layer_2");
    // An absent span reads as an empty list, matching the {} entries in LayeredPair.
    const auto framesOf = [](const FrameSpanRef& span) {
      return span ? span->frames() : std::vector<int>{};
    };
    EXPECT_EQ(framesOf(first.intro), facts.layers.introFrames1);
    EXPECT_EQ(framesOf(first.loop), facts.layers.loopFrames1);
    EXPECT_EQ(framesOf(second.intro), facts.layers.introFrames2);
    EXPECT_EQ(framesOf(second.loop), facts.layers.loopFrames2);
    // Equal holds make the two layers change frames on the same ticks. Both layers must have a
    // loop, because it is dereferenced unchecked.
    EXPECT_EQ(first.loop->holds(), second.loop->holds());
    EXPECT_EQ(first.outro, nullptr);
    EXPECT_EQ(second.outro, nullptr);
    // Intros are compared only when layer 1 has one, as with Oblin, whose layers open on frames
    // 133 and 131.
    if (first.intro) {
      EXPECT_EQ(first.intro->holds(), second.intro->holds());
    }

    // Offset clips are the plain loop begun at its third entry.
    for (const OffsetPair& pair : facts.offsets) {
      SCOPED_TRACE(pair.offset);
      // at() and the unchecked loop dereference require both clips to exist and to have loops.
      const FrameSpan& plain = *table.at(pair.plain).loop;
      const FrameSpan& offset = *table.at(pair.offset).loop;
      EXPECT_EQ(offset.frames(), rotatedByTwo(plain.frames()));
      EXPECT_EQ(offset.holds(), pair.holdsRotate ? rotatedByTwo(plain.holds()) : plain.holds());
    }

    // These names belong to another character's naming scheme: Rimola has walking and must not
    // also have Fusto's walk.
    for (const std::string& name : facts.absentClips) {
      EXPECT_FALSE(table.contains(name)) << name;
    }
  }
}

TEST(CharacterClipTablesTest, EachTableIsBuiltOnceAndShared) {
  // Repeated calls return the same table object for each widget type.
  EXPECT_EQ(CharacterViewTestAccess::clips<RimolaWidget>().get(),
            CharacterViewTestAccess::clips<RimolaWidget>().get());
  EXPECT_EQ(CharacterViewTestAccess::clips<OblinWidget>().get(),
            CharacterViewTestAccess::clips<OblinWidget>().get());
  EXPECT_EQ(CharacterViewTestAccess::clips<FustoWidget>().get(),
            CharacterViewTestAccess::clips<FustoWidget>().get());
  // The sizes agree with the row counts in transcribedFacts.
  EXPECT_EQ(CharacterViewTestAccess::clips<RimolaWidget>()->size(), 32u);
  EXPECT_EQ(CharacterViewTestAccess::clips<FustoWidget>()->size(), 33u);
  EXPECT_EQ(CharacterViewTestAccess::clips<OblinWidget>()->size(), 34u);
}

TEST(CharacterClipTablesTest, SpansReadAsWritten) {
  // Spot checks of whole spans, frame by frame.
  const SpriteClip& happy = CharacterViewTestAccess::clips<RimolaWidget>()->at("happy");
  // Rimola happy has a one-frame intro, loop holds 4 + 5 = 9 and outro holds 4 + 4 = 8, matching
  // the loop and outro of its "5 / 9 / 8" row.
  EXPECT_EQ(happy.intro->frames(), std::vector<int>{4});
  EXPECT_EQ(happy.loop->frames(), (std::vector<int>{5, 6}));
  EXPECT_EQ(happy.loop->holds(), (std::vector<int>{4, 5}));
  EXPECT_EQ(happy.outro->frames(), (std::vector<int>{7, 8}));
  EXPECT_EQ(happy.outro->holds(), (std::vector<int>{4, 4}));

  const SpriteClip& fustoHappy = CharacterViewTestAccess::clips<FustoWidget>()->at("happy");
  EXPECT_EQ(fustoHappy.intro->frames(), (std::vector<int>{5, 6, 7}));
  // The loop returns to frame 8, and its holds 32 + 3 + 32 = 67 give the loop length in Fusto
  // happy's "9 / 67 / 3" row.
  EXPECT_EQ(fustoHappy.loop->frames(), (std::vector<int>{8, 9, 8}));
  EXPECT_EQ(fustoHappy.loop->holds(), (std::vector<int>{32, 3, 32}));

  const SpriteClip& surprised = CharacterViewTestAccess::clips<FustoWidget>()->at("surprised");
  // The intro jumps from frame 16 to 158 and 159, so a span need not run in sheet order.
  EXPECT_EQ(surprised.intro->frames(), (std::vector<int>{16, 158, 159}));

  const SpriteClip& celebratory = CharacterViewTestAccess::clips<RimolaWidget>()->at("celebratory");
  // Frames repeat within one loop, and the holds sum to 60, matching celebratory's "- / 60 / 21".
  EXPECT_EQ(celebratory.loop->frames(), (std::vector<int>{45, 46, 47, 48, 47, 48, 47, 49}));
  EXPECT_EQ(celebratory.loop->holds(), (std::vector<int>{24, 8, 5, 5, 5, 5, 5, 3}));
}

}  // namespace
}  // namespace app
