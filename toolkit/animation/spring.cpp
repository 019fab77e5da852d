#include "toolkit/animation/spring.h"

#include <cmath>

namespace toolkit {

bool spring_at_rest(const SpringState& state, float target, const SpringParams& params) {
  return std::fabs(state.value - target) < params.rest_threshold &&
         std::fabs(state.velocity) < params.rest_threshold;
}

SpringState advance_spring(SpringState state, float target, const SpringParams& params,
                           float seconds) {
  if (seconds <= 0 || spring_at_rest(state, target, params)) {
    return spring_at_rest(state, target, params) ? SpringState{target, 0} : state;
  }
  const double mass = params.mass > 0 ? params.mass : 1.0;
  const double omega = std::sqrt(std::max(0.0, double(params.stiffness)) / mass);
  if (omega == 0) return {target, 0};
  const double zeta = params.damping / (2.0 * std::sqrt(double(params.stiffness) * mass));
  const double t = seconds;
  const double y0 = state.value - target;
  const double v0 = state.velocity;
  double y = 0, v = 0;
  if (std::fabs(zeta - 1.0) < 1e-4) {
    // Critically damped: the fastest approach without overshoot.
    double decay = std::exp(-omega * t);
    double b = v0 + omega * y0;
    y = decay * (y0 + b * t);
    v = decay * (v0 - omega * b * t);
  } else if (zeta < 1.0) {
    double a = zeta * omega;
    double wd = omega * std::sqrt(1.0 - zeta * zeta);
    double decay = std::exp(-a * t);
    double b = (v0 + a * y0) / wd;
    y = decay * (y0 * std::cos(wd * t) + b * std::sin(wd * t));
    v = decay * (v0 * std::cos(wd * t) - (a * v0 + omega * omega * y0) / wd * std::sin(wd * t));
  } else {
    double root = std::sqrt(zeta * zeta - 1.0);
    double r1 = -omega * (zeta - root);
    double r2 = -omega * (zeta + root);
    double c2 = (v0 - r1 * y0) / (r2 - r1);
    double c1 = y0 - c2;
    y = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
    v = r1 * c1 * std::exp(r1 * t) + r2 * c2 * std::exp(r2 * t);
  }
  SpringState next{static_cast<float>(target + y), static_cast<float>(v)};
  if (!std::isfinite(next.value) || !std::isfinite(next.velocity) ||
      spring_at_rest(next, target, params)) {
    return {target, 0};
  }
  return next;
}

}  // namespace toolkit
