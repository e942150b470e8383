#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/async/future.h"
#include "toolkit/services/atomic_file_writer.h"
#include "toolkit/services/preferences_file.h"

namespace toolkit {

// Text, integer and real values under text keys, kept in the file "preferences.json" of one
// folder. Every key is stored behind the prefix "pimlet." ("companion_window_x" is stored as
// "pimlet.companion_window_x"). A typed read of a value of another type reads as missing.
//
// The file is read once, when the store is opened: a missing file reads as empty; one that reads
// but is no preferences file also reads as empty, is moved aside to "preferences.json.corrupt"
// and is reported once in the debug log. A file that is there but cannot be read (another
// program holds it open without sharing, say) is tried again after each of
// `kUnreadableFileRetryDelays`, and the store opens once it reads or the tries are used up. A file
// still unreadable then is reported once, the values start empty, and the file is left as it is:
// it holds what the user saved, which the store never read, so every change of that store (one that
// would change nothing too) fails with a platform error and writes nothing. The next store to open
// it reads it again.
//
// Every change rewrites the whole file through `AtomicFileWriter`, from a task of the current
// event loop; the returned future completes once the file holds the change, and a read gives the
// new value from then on. A change that cannot be written fails its future and leaves both the
// file and the values as they were. A change that changes nothing writes nothing.
//
// Changes are made in the order they were asked for; each one's future completes before the next
// one's.
class PreferencesStore : public std::enable_shared_from_this<PreferencesStore> {
 public:
  static constexpr std::string_view kKeyPrefix = "pimlet.";
  static constexpr std::string_view kFileName = "preferences.json";
  static constexpr std::string_view kCorruptFileName = "preferences.json.corrupt";
  // Another program's hold on the file (a sync client, a backup, a virus scanner) usually lasts
  // moments: the waits between the tries of an unreadable file, 1.5 s in all.
  static constexpr std::array<Duration, 4> kUnreadableFileRetryDelays = {
      milliseconds(100), milliseconds(200), milliseconds(400), milliseconds(800)};

  // The process's one store, in the application-data folder that the engine names; made by the
  // first request and handed to every later one. Fails with a state error when no engine binding
  // exists or the engine names no folder.
  static Future<std::shared_ptr<PreferencesStore>> getInstance();
  // A store of its own on `folder`, for a caller that is not the application (tests).
  static Future<std::shared_ptr<PreferencesStore>> open(std::filesystem::path folder,
                                                        AtomicFileWriter writer = {});

  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  const std::filesystem::path& filePath() const { return _filePath; }

  bool containsKey(std::string_view key) const;
  std::optional<std::string> getString(std::string_view key) const;
  std::optional<std::int64_t> getInt(std::string_view key) const;
  std::optional<double> getDouble(std::string_view key) const;

  // A key or a text that is not valid UTF-8, and a real that is not finite (JSON has no form for
  // NaN or the infinities), fail with an argument error before anything is written.
  Future<void> setString(std::string_view key, std::string value);
  Future<void> setInt(std::string_view key, std::int64_t value);
  Future<void> setDouble(std::string_view key, double value);
  Future<void> remove(std::string_view key);

 private:
  PreferencesStore(std::filesystem::path filePath, AtomicFileWriter writer,
                   PreferenceEntries entries, std::optional<std::string> unreadableFile);

  const PreferenceValue* _find(std::string_view key) const;
  Future<void> _change(std::string_view key, std::optional<PreferenceValue> value);
  void _write(const std::string& fullKey, const std::optional<PreferenceValue>& value,
              Completer<void>& completer);

  const std::filesystem::path _filePath;
  const AtomicFileWriter _writer;
  PreferenceEntries _entries;
  // Why the file could not be read when the store opened; while set, nothing is written.
  const std::optional<std::string> _unreadableFile;
};

}  // namespace toolkit
