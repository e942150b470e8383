/*
 * Tests how the pimlet companion state is loaded from and saved to a preferences file in a
 * temporary application data folder. Each load or save builds a fresh AppRun with its own headless
 * engine and binding, drives the PimletBootstrap future until the engine is idle and returns the
 * settled result, so every step reads the file afresh. Tests write raw file text before a load.
 * After a save, they decode the file and strip the "pimlet." prefix, so expectations use bare
 * keys. The cases cover the rules for reading each key, unreadable files, trimming and key removal
 * on save, and saves that stop at a failing write.
 */
#include "app/pimlet/pimlet_bootstrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/headless/headless_engine.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/toolkit/settle.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/services/preferences_file.h"

namespace app {

// Found by gtest next to PimletState, so failing comparisons print every field, with "none" for an
// empty optional.
void PrintTo(const PimletState& state, std::ostream* out) {
  // Formats a coordinate through std::to_string, so 12.5 prints as "12.500000".
  auto real = [](std::optional<double> value) {
    return value ? std::to_string(*value) : std::string("none");
  };
  *out << toString(state.characterType()) << ", " << toString(state.variant()) << ", "
       << (state.playerName() ? "\"" + *state.playerName() + "\"" : std::string("none")) << ", "
       << real(state.windowX()) << ", " << real(state.windowY());
}

namespace {

using toolkit::PreferenceEntries;
using Entries = PreferenceEntries;
using Type = MopiCharacterType;
using Variant = CharacterVariant;

// A short name so the case tables can write `none` for an absent coordinate.
constexpr std::optional<double> none = std::nullopt;

// Positional builder that keeps each table row on one or two lines.
PimletState state(Type type, Variant variant, std::optional<std::string> name,
                  std::optional<double> x, std::optional<double> y) {
  return PimletState(type, variant, std::move(name), x, y);
}

// What a load must give for an empty store, and for any file whose every value is rejected: fusto,
// the default variant, no name and no position.
const PimletState kEmptyStoreState =
    state(Type::fusto, Variant::defaultt, std::nullopt, none, none);

// One run of the application on its own engine: a run's store reads the file afresh.
struct AppRun {
  engine::HeadlessEngine engine;
  // Optional so that it can be emplaced in the constructor body, after the engine has been given
  // its folder.
  std::optional<toolkit::EngineBinding> binding;

  explicit AppRun(const std::filesystem::path& folder) {
    // Set before the binding is made, so the binding is created against an engine that already has
    // this folder.
    engine.setApplicationDataFolder(folder);
    binding.emplace(engine.api());
  }
  template <typename T>
  toolkit::testing::Settled<T> run(const toolkit::Future<T>& future) {
    // The future is watched before the engine runs, so its completion is recorded while
    // runUntilIdle drains the pending work.
    auto settled = toolkit::testing::watch(future);
    engine.runUntilIdle();
    // A future that never settles is reported here, but its record is still returned, so the
    // caller's own checks also run.
    EXPECT_TRUE(settled->completed);
    return *settled;
  }
};

struct PimletBootstrapTest : ::testing::Test {
  testsupport::TemporaryFolder folder;
  // The file the tests expect the store to use; the tests write and decode it directly.
  std::filesystem::path filePath = folder.path() / "preferences.json";

  // Truncates and rewrites the whole file; the temporary stream is closed at the end of the
  // statement, before any load runs.
  void writeFile(const std::string& text) { std::ofstream(filePath, std::ios::binary) << text; }

  // A failure is reported, but the value is still returned, so an empty optional then fails the
  // caller's comparison.
  std::optional<PimletState> load() {
    AppRun app(folder.path());
    auto loaded = app.run(PimletBootstrap::init());
    EXPECT_FALSE(loaded.failed()) << loaded.description();
    return loaded.value;
  }

  // Returns the settled record rather than a bool, so tests can check which error a failed save
  // carried.
  toolkit::testing::Settled<void> save(const PimletState& saved) {
    AppRun app(folder.path());
    return app.run(PimletBootstrap::persist(saved));
  }

  // What the file holds, by the keys the application uses.
  Entries stored() {
    // Reads the raw bytes and decodes them with the same decoder the application uses, so the
    // file's value types (int64 versus double) are checked too.
    std::ifstream file(filePath, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    toolkit::DecodedPreferences decoded = toolkit::decodePreferencesFile(bytes);
    EXPECT_TRUE(decoded.entries.has_value()) << decoded.error;
    Entries entries;
    for (auto& [key, value] : decoded.entries.value_or(Entries{})) {
      // A prefix check: rfind from position 0 matches only at the start, so any key outside the
      // "pimlet." namespace fails.
      EXPECT_EQ(key.rfind("pimlet.", 0), 0u) << key;
      // Drops the seven characters of "pimlet.", turning "pimlet.companion_window_x" into
      // "companion_window_x".
      entries.emplace(key.substr(7), value);
    }
    return entries;
  }
};

TEST(PimletBootstrapCharacters, TheShellOffersFustoOblinAndRimolaInThatOrder) {
  const std::span<const MopiCharacterType> characters = PimletBootstrap::selectableCharacters();
  // The order matters, not just the membership.
  EXPECT_EQ(std::vector(characters.begin(), characters.end()),
            (std::vector{Type::fusto, Type::oblin, Type::rimola}));
}

TEST_F(PimletBootstrapTest, AnEmptyStoreGivesFustoWithNoNameAndNoPosition) {
  EXPECT_EQ(load(), kEmptyStoreState);
  // A load of a missing file must not create it.
  EXPECT_FALSE(std::filesystem::exists(filePath)) << "loading writes nothing";
}

// Each key is read on its own, and a rejected value falls back to its default. Type names must
// match exactly in case and spacing. A variant index must be an in-range integer, and it is not
// checked against the character, so fusto with index 3 gives oblinRimecloak. Names are kept
// untrimmed. Coordinates must be doubles, so the integer 100 is rejected. An x of 1e308 is dropped
// while y stays. Unprefixed keys are ignored.
TEST_F(PimletBootstrapTest, StoredValuesAreReadByTheRulesOfEachKey) {
  const struct {
    const char* file;
    PimletState expected;
  } cases[] = {
      {R"({"pimlet.companion_character_type": "oblin", "pimlet.companion_variant_index": 1,
           "pimlet.companion_player_name": "  Zoë  ", "pimlet.companion_window_x": 1770.0,
           "pimlet.companion_window_y": 100.0})",
       state(Type::oblin, Variant::oblinGreensprig, "  Zoë  ", 1770.0, 100.0)},
      {R"({"pimlet.companion_character_type": "rimola"})",
       state(Type::rimola, Variant::defaultt, std::nullopt, none, none)},
      {R"({"pimlet.companion_character_type": "Fusto"})", kEmptyStoreState},
      {R"({"pimlet.companion_character_type": "Oblin"})", kEmptyStoreState},
      {R"({"pimlet.companion_character_type": "empty"})", kEmptyStoreState},
      {R"({"pimlet.companion_character_type": "oblinNegative"})", kEmptyStoreState},
      {R"({"pimlet.companion_character_type": " oblin"})", kEmptyStoreState},
      {R"({"pimlet.companion_character_type": 1})", kEmptyStoreState},
      {R"({"pimlet.companion_variant_index": 7})", kEmptyStoreState},
      {R"({"pimlet.companion_variant_index": -1})", kEmptyStoreState},
      {R"({"pimlet.companion_variant_index": 9223372036854775807})", kEmptyStoreState},
      {R"({"pimlet.companion_variant_index": 3.0})", kEmptyStoreState},
      {R"({"pimlet.companion_variant_index": "3"})", kEmptyStoreState},
      {R"({"pimlet.companion_character_type": "fusto", "pimlet.companion_variant_index": 3})",
       state(Type::fusto, Variant::oblinRimecloak, std::nullopt, none, none)},
      {R"({"pimlet.companion_variant_index": 6})",
       state(Type::fusto, Variant::rimolaEmberhull, std::nullopt, none, none)},
      {R"({"pimlet.companion_player_name": "   "})",
       state(Type::fusto, Variant::defaultt, "   ", none, none)},
      {R"({"pimlet.companion_player_name": 12})", kEmptyStoreState},
      {R"({"pimlet.companion_window_x": 12.5})",
       state(Type::fusto, Variant::defaultt, std::nullopt, 12.5, none)},
      {R"({"pimlet.companion_window_y": -32767.0})",
       state(Type::fusto, Variant::defaultt, std::nullopt, none, -32767.0)},
      {R"({"pimlet.companion_window_x": 100, "pimlet.companion_window_y": 100})", kEmptyStoreState},
      {R"({"pimlet.companion_window_x": "100.0", "pimlet.companion_window_y": null})",
       kEmptyStoreState},
      {R"({"pimlet.companion_window_x": 1e308, "pimlet.companion_window_y": 100.0})",
       state(Type::fusto, Variant::defaultt, std::nullopt, none, 100.0)},
      {R"({"pimlet.companion_window_x": 5.0, "pimlet.companion_window_y": -32767.5})",
       state(Type::fusto, Variant::defaultt, std::nullopt, 5.0, none)},
      {R"({"companion_character_type": "oblin", "companion_window_x": 10.0})", kEmptyStoreState},
  };
  // Every case overwrites the file, and a new run reads it, so no case sees another's values.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    writeFile(c.file);
    EXPECT_EQ(load(), c.expected);
  }
}

// Text that is not a JSON object of plain values loads the defaults as a whole: even the valid
// "oblin" is lost when the file is truncated, or when it holds 1e400, which lies beyond the range
// of a double.
TEST_F(PimletBootstrapTest, AFileThatIsNoPreferencesFileLoadsTheDefaults) {
  const char* files[] = {
      "not json",
      R"({"pimlet.companion_character_type": "oblin", "pimlet.companion_vari)",
      R"(["pimlet.companion_character_type", "oblin"])",
      R"({"pimlet.companion_character_type": {"name": "oblin"}})",
      R"({"pimlet.companion_character_type": "oblin", "pimlet.companion_window_x": 1e400})",
      "null",
      "",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    // Clears any leftover side file of this name before each case, so every case starts from the
    // same folder contents.
    std::filesystem::remove(folder.path() / "preferences.json.corrupt");
    writeFile(file);
    EXPECT_EQ(load(), kEmptyStoreState);
  }
}

// A full round trip: rimolaStripeling is written as the integer 5, the name is written as given,
// and a new run reads back an equal state.
TEST_F(PimletBootstrapTest, ASaveWritesEveryKeyAndTheNextRunReadsItBack) {
  const PimletState saved = state(Type::rimola, Variant::rimolaStripeling, "Zoë", 1770.0, 100.5);
  EXPECT_FALSE(save(saved).failed());
  EXPECT_EQ(stored(), (Entries{{"companion_character_type", std::string("rimola")},
                               {"companion_variant_index", std::int64_t{5}},
                               {"companion_player_name", std::string("Zoë")},
                               {"companion_window_x", 1770.0},
                               {"companion_window_y", 100.5}}));
  EXPECT_EQ(load(), saved);
}

// everyKey also holds companion_character_index, which appears in no expected map, so every save
// must remove it. Names lose leading and trailing whitespace, including the ideographic space
// U+3000 and the no-break space U+00A0. A name that is only whitespace removes its key. A state
// with only one coordinate removes both of them.
TEST_F(PimletBootstrapTest, ASaveTrimsTheNameAndRemovesWhatTheStateDoesNotHold) {
  const std::string everyKey = R"({"pimlet.companion_character_type": "oblin",
      "pimlet.companion_character_index": 2, "pimlet.companion_variant_index": 4,
      "pimlet.companion_player_name": "Old", "pimlet.companion_window_x": 5.0,
      "pimlet.companion_window_y": 6.0})";
  const struct {
    PimletState saved;
    Entries expected;
  } cases[] = {
      {state(Type::fusto, Variant::defaultt, " \t Zoë  \n", 1.0, 2.0),
       {{"companion_character_type", std::string("fusto")},
        {"companion_variant_index", std::int64_t{0}},
        {"companion_player_name", std::string("Zoë")},
        {"companion_window_x", 1.0},
        {"companion_window_y", 2.0}}},
      {state(Type::oblin, Variant::oblinPatchhide, "\u3000Mia Rose\u00A0", 1.0, 2.0),
       {{"companion_character_type", std::string("oblin")},
        {"companion_variant_index", std::int64_t{4}},
        {"companion_player_name", std::string("Mia Rose")},
        {"companion_window_x", 1.0},
        {"companion_window_y", 2.0}}},
      {state(Type::oblin, Variant::defaultt, "   ", 10.0, none),
       {{"companion_character_type", std::string("oblin")},
        {"companion_variant_index", std::int64_t{0}}}},
      {state(Type::rimola, Variant::rimolaEmberhull, std::nullopt, none, 3.0),
       {{"companion_character_type", std::string("rimola")},
        {"companion_variant_index", std::int64_t{6}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.saved));
    // Rewritten before each case, so removals are measured against a file holding every key.
    writeFile(everyKey);
    EXPECT_FALSE(save(c.saved).failed());
    EXPECT_EQ(stored(), c.expected);
  }
}

// The two saves start from an empty store; the file is deleted between them.
TEST_F(PimletBootstrapTest, TheFirstSavesOfAnEmptyStore) {
  // A character chosen before any save that reads the window position.
  EXPECT_FALSE(save(kEmptyStoreState.copyWith({.characterType = Type::oblin})).failed());
  EXPECT_EQ(stored(), (Entries{{"companion_character_type", std::string("oblin")},
                               {"companion_variant_index", std::int64_t{0}}}));
  // Without this, the second save would find the first save's keys.
  std::filesystem::remove(filePath);
  EXPECT_FALSE(save(kEmptyStoreState.copyWith({.windowX = 810.0, .windowY = 390.0})).failed());
  // A position with no name writes only the type, the variant and both coordinates.
  EXPECT_EQ(stored(), (Entries{{"companion_character_type", std::string("fusto")},
                               {"companion_variant_index", std::int64_t{0}},
                               {"companion_window_x", 810.0},
                               {"companion_window_y", 390.0}}));
}

// The writes follow a fixed order: type, variant, name, x, then y. A NaN x fails after the name is
// written, leaving the old x 5.0 and y 6.0. An infinite y fails after x becomes 1.0, leaving the
// old y 6.0. Either way the save reports an ArgumentError.
TEST_F(PimletBootstrapTest, AFailedWriteEndsTheSaveAtThatWrite) {
  const std::string before = R"({"pimlet.companion_character_type": "oblin",
      "pimlet.companion_variant_index": 4, "pimlet.companion_window_x": 5.0,
      "pimlet.companion_window_y": 6.0})";
  // A coordinate that no file can hold fails its write, after every write before it was made.
  const struct {
    PimletState saved;
    Entries expected;
  } cases[] = {
      {state(Type::rimola, Variant::defaultt, "Zoë", std::nan(""), 2.0),
       {{"companion_character_type", std::string("rimola")},
        {"companion_variant_index", std::int64_t{0}},
        {"companion_player_name", std::string("Zoë")},
        {"companion_window_x", 5.0},
        {"companion_window_y", 6.0}}},
      {state(Type::rimola, Variant::defaultt, std::nullopt, 1.0, HUGE_VAL),
       {{"companion_character_type", std::string("rimola")},
        {"companion_variant_index", std::int64_t{0}},
        {"companion_window_x", 1.0},
        {"companion_window_y", 6.0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.saved));
    writeFile(before);
    const auto saved = save(c.saved);
    EXPECT_TRUE(saved.failedWith<toolkit::ArgumentError>()) << saved.description();
    EXPECT_EQ(stored(), c.expected);
  }
}

TEST_F(PimletBootstrapTest, WithoutAnApplicationDataFolderLoadingFails) {
  // An empty path stands for a missing data folder; the load then fails with a StateError instead
  // of returning defaults.
  AppRun app("");
  const auto loaded = app.run(PimletBootstrap::init());
  EXPECT_TRUE(loaded.failedWith<toolkit::StateError>());
}

}  // namespace
}  // namespace app
