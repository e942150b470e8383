/*
 * Opens, shares and changes the preferences store. getInstance keeps one opening future for each
 * engine binding serial and folder. open waits for a later loop task, then reads the file, trying
 * again while reading fails; openedFile turns the outcome into the starting entries or the reason
 * the file is unreadable. Reads look up the prefixed key in _entries. Each change is checked, then
 * posted as a task that runs _write, which encodes the whole changed map, writes it, and only then
 * adopts the map and completes the future.
 */
#include "toolkit/services/preferences_store.h"

#include <cmath>
#include <utility>

#include "toolkit/binding/engine_binding.h"
#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/services/platform_files.h"

namespace toolkit {

namespace {

// The process's store and what it was made for: a new binding, or another folder, makes a new
// one, so a store never outlives the engine that named its folder.
struct SharedInstance {
  std::uint64_t bindingSerial = 0;
  std::filesystem::path folder;
  // The same future is handed to every later request, so a store that is still opening is not
  // opened a second time.
  Future<std::shared_ptr<PreferencesStore>> store;
};

std::optional<SharedInstance>& sharedInstance() {
  // A function-local static, so one record lasts for the life of the process.
  static std::optional<SharedInstance> instance;
  return instance;
}

std::string fullKey(std::string_view key) {
  return std::string(PreferencesStore::kKeyPrefix) + std::string(key);
}

std::string inQuotes(const std::string& text) {
  return "\"" + text + "\"";
}

// The path as UTF-8 whatever the system's code page: a user folder may have any letters.
std::string utf8Text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  // Copies the UTF-8 code units byte for byte into a std::string.
  return std::string(text.begin(), text.end());
}

// A task of the current loop: the file is never read inside the call that opens the store.
Future<void> nextTask() {
  Completer<void> completer;
  // The completer is completed from a posted task, so the store's work begins only after the
  // current task returns.
  EventLoop::current().postTask([completer]() mutable { completer.complete(); });
  return completer.future();
}

// What the store starts with: the file's entries, or why the file could not be read.
struct OpenedFile {
  PreferenceEntries entries;
  std::optional<std::string> unreadable;
};

// A file that reads but gives no entries is moved aside, so that the next write does not
// destroy what someone may still want. A file that cannot be read is left where it is and not
// written over. Either is reported only once.
OpenedFile openedFile(const std::filesystem::path& filePath, platform_files::ReadResult read) {
  const std::string fileName(PreferencesStore::kFileName);
  std::string why;
  switch (read.status) {
    case platform_files::ReadResult::Status::missing:
      // A missing file is no error: entries start empty, nothing is logged and writes are allowed.
      return {};
    case platform_files::ReadResult::Status::failed:
      debugLog("PreferencesStore: " + fileName + " cannot be read (" + read.failure +
               "); it is left as it is and nothing is saved over it, and the preferences start "
               "empty");
      // The reason is kept so that _write refuses every change rather than overwrite a file it
      // never read.
      return {{}, std::move(read.failure)};
    case platform_files::ReadResult::Status::tooLarge:
      why = "is no preferences file (it is larger than " + std::to_string(kMaxPreferencesFileSize) +
            " bytes)";
      break;
    case platform_files::ReadResult::Status::read: {
      DecodedPreferences decoded = decodePreferencesFile(read.bytes);
      if (decoded.entries) {
        return {std::move(*decoded.entries), std::nullopt};
      }
      why = "is no preferences file (" + decoded.error + ")";
      break;
    }
  }
  // The aside copy sits next to the file, in the same folder.
  const std::filesystem::path corruptPath =
      filePath.parent_path() / std::string(PreferencesStore::kCorruptFileName);
  std::string kept = "it is kept as " + std::string(PreferencesStore::kCorruptFileName);
  // If the move fails, the file stays where it is; either way the store opens with no unreadable
  // reason, so later changes write the file.
  if (auto failure = platform_files::replaceFile(filePath, corruptPath)) {
    kept = "it could not be kept aside (" + *failure + ")";
  }
  debugLog("PreferencesStore: " + fileName + " " + why + "; " + kept +
           ", and the preferences start empty");
  return {};
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path filePath, AtomicFileWriter writer,
                                   PreferenceEntries entries,
                                   std::optional<std::string> unreadableFile)
    : _filePath(std::move(filePath)),
      _writer(std::move(writer)),
      _entries(std::move(entries)),
      _unreadableFile(std::move(unreadableFile)) {}

Future<std::shared_ptr<PreferencesStore>> PreferencesStore::getInstance() {
  EngineBinding* binding = EngineBinding::instanceOrNull();
  if (binding == nullptr) {
    return Future<std::shared_ptr<PreferencesStore>>::failed(std::make_exception_ptr(
        StateError("No engine binding exists to name the preferences folder")));
  }
  std::filesystem::path folder = binding->applicationDataFolder();
  if (folder.empty()) {
    return Future<std::shared_ptr<PreferencesStore>>::failed(
        std::make_exception_ptr(StateError("The engine names no application-data folder")));
  }
  std::optional<SharedInstance>& instance = sharedInstance();
  // The store is remade when none exists, when the binding's serial differs, or when the folder
  // has changed; failures from a missing binding or folder are returned without being recorded.
  if (!instance || instance->bindingSerial != binding->serial() || instance->folder != folder) {
    instance = SharedInstance{binding->serial(), folder, open(folder)};
  }
  return instance->store;
}

Future<std::shared_ptr<PreferencesStore>> PreferencesStore::open(std::filesystem::path folder,
                                                                 AtomicFileWriter writer) {
  co_await nextTask();
  std::filesystem::path filePath = folder / std::string(kFileName);
  platform_files::ReadResult read =
      platform_files::readWholeFile(filePath, kMaxPreferencesFileSize);
  // Reads again only while the status is failed. For example, if the first two reads fail and the
  // third succeeds, the waits are 100 ms and 200 ms. After the last delay, the fifth read's result
  // stands whatever it is.
  for (const Duration wait : kUnreadableFileRetryDelays) {
    if (read.status != platform_files::ReadResult::Status::failed) {
      break;
    }
    co_await delayed(wait);
    read = platform_files::readWholeFile(filePath, kMaxPreferencesFileSize);
  }
  OpenedFile opened = openedFile(filePath, std::move(read));
  // The constructor is private, so the store is made with new and wrapped at once; the shared_ptr
  // ownership is what lets _change call shared_from_this.
  co_return std::shared_ptr<PreferencesStore>(
      new PreferencesStore(std::move(filePath), std::move(writer), std::move(opened.entries),
                           std::move(opened.unreadable)));
}

const PreferenceValue* PreferencesStore::_find(std::string_view key) const {
  // Lookups add the prefix. Entries in the file that lack the prefix stay in _entries and are
  // written back with every change, but no read reaches them.
  auto found = _entries.find(fullKey(key));
  return found == _entries.end() ? nullptr : &found->second;
}

bool PreferencesStore::containsKey(std::string_view key) const {
  return _find(key) != nullptr;
}

std::optional<std::string> PreferencesStore::getString(std::string_view key) const {
  const PreferenceValue* value = _find(key);
  if (value == nullptr || !std::holds_alternative<std::string>(*value)) {
    return std::nullopt;
  }
  return std::get<std::string>(*value);
}

std::optional<std::int64_t> PreferencesStore::getInt(std::string_view key) const {
  const PreferenceValue* value = _find(key);
  if (value == nullptr || !std::holds_alternative<std::int64_t>(*value)) {
    return std::nullopt;
  }
  return std::get<std::int64_t>(*value);
}

std::optional<double> PreferencesStore::getDouble(std::string_view key) const {
  const PreferenceValue* value = _find(key);
  if (value == nullptr || !std::holds_alternative<double>(*value)) {
    return std::nullopt;
  }
  return std::get<double>(*value);
}

Future<void> PreferencesStore::setString(std::string_view key, std::string value) {
  // The text is checked before the key, so a bad text and a bad key together report the text.
  if (!isStorableText(value)) {
    return Future<void>::failed(std::make_exception_ptr(
        ArgumentError("The text for " + inQuotes(fullKey(key)) + " is not valid UTF-8")));
  }
  return _change(key, PreferenceValue(std::move(value)));
}

Future<void> PreferencesStore::setInt(std::string_view key, std::int64_t value) {
  // Every int64 has a JSON form, so no check is needed.
  return _change(key, PreferenceValue(value));
}

Future<void> PreferencesStore::setDouble(std::string_view key, double value) {
  if (!std::isfinite(value)) {
    return Future<void>::failed(std::make_exception_ptr(
        ArgumentError("The real for " + inQuotes(fullKey(key)) +
                      " is not finite, and a preferences file holds finite reals only")));
  }
  return _change(key, PreferenceValue(value));
}

Future<void> PreferencesStore::remove(std::string_view key) {
  // Removing a key that is absent reaches the no-change path in _write and writes nothing.
  return _change(key, std::nullopt);
}

Future<void> PreferencesStore::_change(std::string_view key, std::optional<PreferenceValue> value) {
  std::string stored = fullKey(key);
  if (!isStorableText(stored)) {
    return Future<void>::failed(std::make_exception_ptr(
        ArgumentError("The key " + inQuotes(stored) + " is not valid UTF-8")));
  }
  Completer<void> completer;
  // The copied shared_ptr keeps the store alive until the task runs; the key and value are moved
  // into the task.
  EventLoop::current().postTask([self = shared_from_this(), stored = std::move(stored),
                                 value = std::move(value),
                                 completer]() mutable { self->_write(stored, value, completer); });
  return completer.future();
}

void PreferencesStore::_write(const std::string& stored,
                              const std::optional<PreferenceValue>& value,
                              Completer<void>& completer) {
  // This comes before the no-change check, so even a change that alters nothing fails while the
  // file is unreadable.
  if (_unreadableFile) {
    completer.completeError(PlatformError(
        "preferences", "Cannot save " + inQuotes(stored) + ": " + inQuotes(utf8Text(_filePath)) +
                           " could not be read at start (" + *_unreadableFile +
                           "), and it is not replaced until it has been read"));
    return;
  }
  // The change is built on a copy, so a failed write leaves _entries untouched.
  PreferenceEntries next = _entries;
  if (value) {
    next.insert_or_assign(stored, *value);
  } else {
    next.erase(stored);
  }
  // Comparison includes the variant type: setting the integer 1 where the real 1.0 is stored
  // counts as a change and is written.
  if (next == _entries) {
    completer.complete();
    return;
  }
  // The whole map is encoded, so every change rewrites the entire file.
  const std::string text = encodePreferencesFile(next);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  if (auto failure = _writer.write(_filePath, bytes)) {
    completer.completeError(PlatformError(
        "preferences", "Cannot write " + inQuotes(utf8Text(_filePath)) + ": " + *failure));
    return;
  }
  // The values are adopted only after the writer reports success.
  _entries = std::move(next);
  completer.complete();
}

}  // namespace toolkit
