/*
 * Fills a controller's parameters, states and transitions by appending to its vectors, finds
 * entries by name, and hands out the resolved layout. The layout is built from the fields at the
 * first request and cached, so fields changed after that stay out of it until changed() drops the
 * cache.
 */
#include "engine/animation/AnimationController.h"

#include <utility>

namespace engine {

AnimationController& AnimationController::addParameter(std::string name, ParameterKind kind, float initial) {
  parameters.push_back(AnimationParameter{std::move(name), kind, initial});
  return *this;
}

AnimationController& AnimationController::addTrigger(std::string name) {
  return addParameter(std::move(name), ParameterKind::Trigger, 0.0f);
}

AnimationController& AnimationController::addBool(std::string name, bool initial) {
  // All kinds share one float for their initial value, so true is stored as 1 and false as 0.
  return addParameter(std::move(name), ParameterKind::Bool, initial ? 1.0f : 0.0f);
}

AnimationController& AnimationController::addInt(std::string name, int initial) {
  return addParameter(std::move(name), ParameterKind::Int, static_cast<float>(initial));
}

AnimationController& AnimationController::addFloat(std::string name, float initial) {
  return addParameter(std::move(name), ParameterKind::Float, initial);
}

AnimationState& AnimationController::addState(std::string name, float length, bool loop) {
  AnimationState s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  states.push_back(std::move(s));
  return states.back();
}

AnimationTransition& AnimationController::addTransition(std::string from, std::string to) {
  AnimationTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions.push_back(std::move(t));
  return transitions.back();
}

AnimationTransition& AnimationController::addTransitionFromAnyState(std::string to) {
  AnimationTransition t;
  // from stays empty, since this flag takes its place.
  t.fromAnyState = true;
  t.to = std::move(to);
  transitions.push_back(std::move(t));
  return transitions.back();
}

const AnimationParameter* AnimationController::findParameter(std::string_view name) const {
  // Adding does not check for duplicate names; the first one added in the list wins here.
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

const AnimationState* AnimationController::findState(std::string_view name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<const ControllerLayout> AnimationController::layout() const {
  // Ownership is shared, so a holder of the old layout keeps it alive after changed() resets this
  // pointer.
  if (!layout_) layout_ = ControllerLayout::build(*this);
  return layout_;
}

}  // namespace engine
