// Where the tray program keeps its settings, and the names of its values. Every program and
// test that reads or writes them takes the names from here.
#pragma once

namespace tintwell::settings {

// Under HKEY_CURRENT_USER.
inline constexpr const char* keyPath = "Software\\Quarrystone\\Tintwell";
// The maker's key, which holds ours and goes when it is left empty.
inline constexpr const char* makerKeyPath = "Software\\Quarrystone";

// The 55-byte binary value: Formats, Language, Feedback, TimedShow, ShowTimeSeconds.
inline constexpr const char* mainValue = "Settings";

// Typed values beside it, one per later setting; each may be missing.
inline constexpr const char* offerHtmlValue = "OfferHtmlFormat";
inline constexpr const char* plainTextValue = "PlainTextCarries";
inline constexpr const char* hotKeyValue = "HotKey";
inline constexpr const char* automaticValue = "AutomaticLanguage";
// The theme as versions before ThemeName stored it, by number; read where ThemeName is
// missing, and written beside it for those versions.
inline constexpr const char* themeValue = "Theme";
inline constexpr const char* themeNameValue = "ThemeName";
inline constexpr const char* fontValue = "FontName";
inline constexpr const char* sizeValue = "FontHalfPoints";
inline constexpr const char* backgroundValue = "Background";
inline constexpr const char* lineNumbersValue = "LineNumbers";
inline constexpr const char* tabWidthValue = "TabWidth";
inline constexpr const char* imageHotKeyValue = "ImageHotKey";
inline constexpr const char* imageAtOneXValue = "ImageAt1x";
inline constexpr const char* dedentValue = "Dedent";
inline constexpr const char* imageFrameValue = "ImageFrame";
inline constexpr const char* imagePaddingValue = "ImagePadding";
// The themes imported from files, whole (ImportedThemes.h), and the one of them chosen, by
// name; an empty name while the theme chosen is the built-in one of ThemeName.
inline constexpr const char* importedThemesValue = "ImportedThemes";
inline constexpr const char* importedThemeNameValue = "ImportedThemeName";

// Under HKEY_CURRENT_USER: what starts when the user signs in. The value of ours holds the
// program's quoted path; the uninstaller removes it by this name.
inline constexpr const char* runKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* runValue = "Tintwell";

} // namespace tintwell::settings
