// The control ids of the value and text dialogs' templates. Internal to the
// library.
#pragma once

namespace tresk::dialogs {

// The value dialogs (CDlgInput and its variants).
inline constexpr int kValueCheck = 1000;
inline constexpr int kValueUnit = 1001;
inline constexpr int kValueEdit = 1002;
inline constexpr int kValueCombo = 1003;
inline constexpr int kValueLabel = 1004;

// The text dialog (CDlgInputText).
inline constexpr int kTextEdit = 1004;
inline constexpr int kTextPrompt = 1010;

}  // namespace tresk::dialogs
