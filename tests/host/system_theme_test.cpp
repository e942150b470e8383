#include "host/system_theme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "tests/host/support/test_window.h"

namespace host {
namespace {

using host_testing::TestWindow;

constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t* kLightThemeValue = L"AppsUseLightTheme";
constexpr DWORD kImmersiveDarkModeAttribute = 20;

// Sets the user's app theme value for one test and puts back what was there: the value, or its
// absence, and the key itself when the test made it.
class AppThemeValue {
 public:
  AppThemeValue() {
    DWORD disposition = 0;
    // Opens the key, creating it if needed. The disposition tells whether it was created, so the
    // destructor deletes only a key this object made.
    RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalizeKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                    nullptr, &key, &disposition);
    key_created = disposition == REG_CREATED_NEW_KEY;
    DWORD value = 0;
    DWORD size = sizeof(value);
    DWORD type = 0;
    // Only a 4-byte DWORD is saved. An absent value, or one of another type, leaves saved empty,
    // so the destructor removes the value.
    if (RegQueryValueExW(key, kLightThemeValue, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &size) == ERROR_SUCCESS &&
        type == REG_DWORD) {
      saved = value;
    }
  }
  ~AppThemeValue() {
    if (saved) {
      Set(*saved);
    } else {
      Remove();
    }
    RegCloseKey(key);
    if (key_created) {
      RegDeleteKeyW(HKEY_CURRENT_USER, kPersonalizeKey);
    }
  }
  AppThemeValue(const AppThemeValue&) = delete;
  AppThemeValue& operator=(const AppThemeValue&) = delete;

  void Set(DWORD value) {
    RegSetValueExW(key, kLightThemeValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof(value));
  }
  void SetText(const wchar_t* text) {
    // The size counts the terminating zero: "0" takes (1 + 1) * 2 = 4 bytes, the same as a DWORD,
    // so only the stored type tells the two apart.
    RegSetValueExW(key, kLightThemeValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
  }
  void Remove() { RegDeleteValueW(key, kLightThemeValue); }

 private:
  HKEY key = nullptr;
  bool key_created = false;
  std::optional<DWORD> saved;
};

// Stands in for the desktop window manager's attribute setter and records every call.
class AttributeSetterSpy {
 public:
  struct Call {
    HWND window;
    DWORD attribute;
    DWORD size;
    BOOL value;  // the first four bytes given
  };

  // The static Set reaches the recorded calls through active, so Set may be called only while a
  // spy exists.
  AttributeSetterSpy() { active = this; }
  ~AttributeSetterSpy() { active = nullptr; }
  AttributeSetterSpy(const AttributeSetterSpy&) = delete;
  AttributeSetterSpy& operator=(const AttributeSetterSpy&) = delete;

  static HRESULT WINAPI Set(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    Call call{window, attribute, size, FALSE};
    // A null or shorter value leaves FALSE in the record instead of reading past the given bytes.
    if (value != nullptr && size >= sizeof(BOOL)) {
      std::memcpy(&call.value, value, sizeof(BOOL));
    }
    active->calls.push_back(call);
    return S_OK;
  }

  std::vector<Call> calls;

 private:
  static AttributeSetterSpy* active;
};

AttributeSetterSpy* AttributeSetterSpy::active = nullptr;

TEST(SystemThemeTest, TheDarkModeAttributeFollowsTheAppThemeValue) {
  struct Case {
    DWORD light_theme;
    BOOL dark_mode;
  };
  // The value 7 checks that any nonzero value counts as light, not only 1.
  const Case cases[] = {{0, TRUE}, {1, FALSE}, {7, FALSE}};
  AppThemeValue theme;
  TestWindow window(100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.light_theme);
    theme.Set(c.light_theme);
    // A fresh spy for each case starts with no calls, so the one-call assertion sees only this
    // case.
    AttributeSetterSpy spy;
    ApplySystemTheme(window.Handle(), &AttributeSetterSpy::Set);
    ASSERT_EQ(spy.calls.size(), 1u);
    EXPECT_EQ(spy.calls[0].window, window.Handle());
    EXPECT_EQ(spy.calls[0].attribute, kImmersiveDarkModeAttribute);
    // sizeof(BOOL) is 4.
    EXPECT_EQ(spy.calls[0].size, 4u);
    EXPECT_EQ(spy.calls[0].value, c.dark_mode);
  }
}

TEST(SystemThemeTest, NoAttributeCallWhenTheValueIsAbsentOrNotANumber) {
  AppThemeValue theme;
  TestWindow window(100, 100);
  {
    theme.Remove();
    AttributeSetterSpy spy;
    ApplySystemTheme(window.Handle(), &AttributeSetterSpy::Set);
    EXPECT_TRUE(spy.calls.empty()) << "the value absent";
  }
  {
    theme.SetText(L"0");
    AttributeSetterSpy spy;
    ApplySystemTheme(window.Handle(), &AttributeSetterSpy::Set);
    EXPECT_TRUE(spy.calls.empty()) << "the value as text";
  }
}

}  // namespace
}  // namespace host
