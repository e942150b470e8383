#include "host/system_theme.h"

#include <gtest/gtest.h>

#include <optional>

namespace host {
namespace {

constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t* kLightThemeValue = L"AppsUseLightTheme";

// Sets the user's app theme value for one test and puts back what was there.
class AppThemeValue {
 public:
  AppThemeValue() {
    RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalizeKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                    nullptr, &key, nullptr);
    DWORD value = 0;
    DWORD size = sizeof(value);
    DWORD type = 0;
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
  }

  void Set(DWORD value) {
    RegSetValueExW(key, kLightThemeValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof(value));
  }
  void SetText(const wchar_t* text) {
    RegSetValueExW(key, kLightThemeValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
  }
  void Remove() { RegDeleteValueW(key, kLightThemeValue); }

 private:
  HKEY key = nullptr;
  std::optional<DWORD> saved;
};

TEST(SystemThemeTest, TheDarkModeAttributeFollowsTheAppThemeValue) {
  AppThemeValue theme;
  theme.Set(0);
  EXPECT_EQ(SystemDarkModeAttribute(), std::optional<BOOL>(TRUE));
  theme.Set(1);
  EXPECT_EQ(SystemDarkModeAttribute(), std::optional<BOOL>(FALSE));
  theme.Set(7);
  EXPECT_EQ(SystemDarkModeAttribute(), std::optional<BOOL>(FALSE));
}

TEST(SystemThemeTest, NoAttributeWhenTheValueIsAbsentOrNotANumber) {
  AppThemeValue theme;
  theme.Remove();
  EXPECT_EQ(SystemDarkModeAttribute(), std::nullopt);
  theme.SetText(L"0");
  EXPECT_EQ(SystemDarkModeAttribute(), std::nullopt);
}

}  // namespace
}  // namespace host
