// The picture under the level's two lesson boxes (the greeting of a lesson level and the
// lesson's own text box) and the part of it their text fills: inside its frame, under the
// hearts along its top and right of the heroine's portrait in its bottom-left corner, so the
// text, centred there, keeps an even margin and never runs onto the frame or the portrait.
#pragma once

inline constexpr const char* kHintPicture = "assets/backgrounds/hintbg";
inline constexpr int kHintTextLeft = 78, kHintTextTop = 34;
inline constexpr int kHintTextWidth = 240, kHintTextHeight = 172;
