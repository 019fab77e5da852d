#pragma once

namespace toolkit {

// A damped spring pulling a value towards a target. The rest threshold bounds both the
// distance and the speed under which the value counts as arrived.
struct SpringParams {
  float stiffness = 170;
  float damping = 26;
  float mass = 1;
  float rest_threshold = 0.005f;
};

struct SpringState {
  float value = 0;
  float velocity = 0;
  bool operator==(const SpringState&) const = default;
};

// The state `seconds` later, from the exact solution of the spring's motion, so a
// long frame or a very stiff spring (the near-instant reduce-motion values) stays
// stable. A state within the rest threshold lands exactly on the target.
SpringState advance_spring(SpringState state, float target, const SpringParams& params,
                           float seconds);

bool spring_at_rest(const SpringState& state, float target, const SpringParams& params);

}  // namespace toolkit
