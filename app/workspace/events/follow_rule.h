#pragma once

namespace kestrov_ide::workspace::events {

// How far a list may sit above its end and still follow what streams in: a reader who
// scrolled up further is left where they are.
inline constexpr float NEAR_END_PX = 72.0f;

// Whether a list with scroll range `range` (content minus view, never below 0) at scroll
// position `position` counts as at its end: its content fits (range within 1 px) or it is
// at most NEAR_END_PX above the end.
bool near_end(float range, float position);

}  // namespace kestrov_ide::workspace::events
