/*
 * Plays one object's animation controller as a state machine that advance() moves on frame by
 * frame. Parameter setters write into values_; advance() then grows time_, lets transitionToFire()
 * test those values, and changes state through exitState() and enter(), which call the behaviours.
 * Parameter access and advance() both begin with bindIfChanged(), which rebuilds this data when
 * the field holds another controller. values_ runs parallel to the layout's parameters and
 * behaviours_ to its states, so the layout's indices fit both.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animators.h"
#include "engine/core/MissingReference.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
const std::string kNoState;
// Frame times summed in single precision fall a little short of round lengths; this much
// short of an exit time counts as reaching it.
constexpr float kEndMargin = 1e-5f;
}  // namespace

Animator::~Animator() = default;

void Animator::onEnable() { world().service<Animators>().add(*this); }

void Animator::onDisable() {
  if (auto* service = world().findService<Animators>()) service->remove(*this);
}

// Comparing ids leaves the playing state alone while the controller stays the same. During
// advance() a switch has to wait, because the running loops and the chosen transition point into
// behaviours_ and layout_.
void Animator::bindIfChanged() {
  if (advancing_ || controller_.id() == boundController_) return;
  boundController_ = controller_.id();
  AnimationController* controller = controller_.get();
  layout_ = controller != nullptr ? controller->layout() : nullptr;
  values_.clear();
  behaviours_.clear();
  state_ = -1;
  time_ = 0.0f;
  warned_.clear();
  if (!layout_) return;
  values_.resize(layout_->parameters.size());
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const auto& p = layout_->parameters[i];
    Value& v = values_[i];
    v.flag = p.kind == ParameterKind::Bool && p.defaultValue != 0.0f;
    // All three forms are filled, whatever the kind; the kind decides which one is read later.
    // Clamping first keeps the result within a 32-bit int: 3e9 becomes 2000000000, while 2.5
    // rounds to 3.
    v.integer = static_cast<int>(std::lround(std::clamp(p.defaultValue, -2.0e9f, 2.0e9f)));
    v.real = p.defaultValue;
  }
  behaviours_.resize(layout_->states.size());
  for (std::size_t s = 0; s < layout_->states.size(); ++s)
    for (const auto& prototype : layout_->states[s].behaviours)
      if (auto copy = prototype.instantiate()) {
        // Named after this object, so that a failing behaviour says whose it is.
        copy->setName(object().name());
        behaviours_[s].push_back(std::move(copy));
      }
}

// The name alone is the key, so a second, different problem with it stays silent until a rebind
// clears warned_.
void Animator::warnOnce(std::string_view name, const std::string& text) {
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  Log::warning(text, this);
}

// Binding first means that a value set right after setController(), outside advance(), lands among
// the new parameters instead of being wiped at the next frame. With triggerOrBool either flag kind
// fits: getBool() can read a trigger, but setBool() on one is refused.
int Animator::parameter(std::string_view name, ParameterKind kind, bool triggerOrBool) {
  bindIfChanged();
  if (!layout_) {
    warnOnce(name, "animator parameter '" + std::string(name) + "' cannot be used: the animator has no controller");
    return -1;
  }
  const int index = layout_->findParameter(name);
  if (index < 0) {
    warnOnce(name, "animator parameter '" + std::string(name) + "' does not exist in the controller '" +
                       layout_->controllerName + "'");
    return -1;
  }
  const ParameterKind actual = layout_->parameters[static_cast<std::size_t>(index)].kind;
  const bool fits = actual == kind || (triggerOrBool && (actual == ParameterKind::Trigger || actual == ParameterKind::Bool));
  if (!fits) {
    warnOnce(name, "animator parameter '" + std::string(name) + "' is a " + parameterKindName(actual) + ", not a " +
                       parameterKindName(kind));
    return -1;
  }
  return index;
}

void Animator::setTrigger(std::string_view name) {
  const int i = parameter(name, ParameterKind::Trigger);
  if (i >= 0) values_[static_cast<std::size_t>(i)].flag = true;
}

void Animator::resetTrigger(std::string_view name) {
  const int i = parameter(name, ParameterKind::Trigger);
  if (i >= 0) values_[static_cast<std::size_t>(i)].flag = false;
}

bool Animator::isTriggerSet(std::string_view name) {
  const int i = parameter(name, ParameterKind::Trigger);
  return i >= 0 && values_[static_cast<std::size_t>(i)].flag;
}

void Animator::setBool(std::string_view name, bool value) {
  const int i = parameter(name, ParameterKind::Bool);
  if (i >= 0) values_[static_cast<std::size_t>(i)].flag = value;
}

bool Animator::getBool(std::string_view name) {
  const int i = parameter(name, ParameterKind::Bool, true);
  return i >= 0 && values_[static_cast<std::size_t>(i)].flag;
}

void Animator::setInteger(std::string_view name, int value) {
  const int i = parameter(name, ParameterKind::Int);
  if (i >= 0) values_[static_cast<std::size_t>(i)].integer = value;
}

int Animator::getInteger(std::string_view name) {
  const int i = parameter(name, ParameterKind::Int);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].integer : 0;
}

void Animator::setFloat(std::string_view name, float value) {
  const int i = parameter(name, ParameterKind::Float);
  if (i >= 0) values_[static_cast<std::size_t>(i)].real = value;
}

float Animator::getFloat(std::string_view name) {
  const int i = parameter(name, ParameterKind::Float);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].real : 0.0f;
}

const std::string& Animator::currentStateName() const {
  return state_ >= 0 && layout_ ? layout_->states[static_cast<std::size_t>(state_)].name : kNoState;
}

// Rounds are not wrapped: 5 seconds into a 2 second state give 2.5. The length test also avoids
// dividing by zero.
float Animator::rawNormalisedTime() const {
  if (state_ < 0 || !layout_) return 0.0f;
  const float length = layout_->states[static_cast<std::size_t>(state_)].length;
  return length > 0.0f ? time_ / length : 1.0f;
}

float Animator::normalisedTime() const {
  const float raw = rawNormalisedTime();
  if (state_ < 0 || !layout_) return raw;
  return layout_->states[static_cast<std::size_t>(state_)].loop ? raw : std::min(raw, 1.0f);
}

// Relies on c.parameter being a valid index, which ControllerLayout::build() ensures by leaving
// out transitions with unknown parameters. Flags compare as 1 or 0; If and IfNot ignore the
// threshold and test any kind against zero.
bool Animator::holds(const ControllerLayout::Condition& c) const {
  const auto index = static_cast<std::size_t>(c.parameter);
  const Value& v = values_[index];
  float number = 0.0f;
  switch (layout_->parameters[index].kind) {
    case ParameterKind::Trigger:
    case ParameterKind::Bool: number = v.flag ? 1.0f : 0.0f; break;
    case ParameterKind::Int: number = static_cast<float>(v.integer); break;
    case ParameterKind::Float: number = v.real; break;
  }
  switch (c.mode) {
    case ConditionMode::If: return number != 0.0f;
    case ConditionMode::IfNot: return number == 0.0f;
    case ConditionMode::Greater: return number > c.threshold;
    case ConditionMode::Less: return number < c.threshold;
    case ConditionMode::Equals: return number == c.threshold;
    case ConditionMode::NotEqual: return number != c.threshold;
  }
  return false;
}

const ControllerLayout::Transition* Animator::transitionToFire() const {
  const float length = layout_->states[static_cast<std::size_t>(state_)].length;
  auto ready = [&](const ControllerLayout::Transition& t) {
    // The exit time is a share of the playing state's length, also for transitions from any state:
    // length 2 and exitTime 0.75 wait until 1.5 seconds. time_ never wraps in a looping state, so
    // an exit time once passed stays reached.
    if (t.hasExitTime && length > 0.0f && time_ + kEndMargin < t.exitTime * length) return false;
    for (const auto& c : t.conditions)
      if (!holds(c)) return false;
    return true;
  };
  for (const auto& t : layout_->fromAnyState)
    if ((t.canTransitionToSelf || t.to != state_) && ready(t)) return &t;
  for (const auto& t : layout_->states[static_cast<std::size_t>(state_)].transitions)
    if (ready(t)) return &t;
  return nullptr;
}

// state_ and time_ are set before the callbacks, so onStateEnter() already sees the new state at
// time 0.
void Animator::enter(int state) {
  state_ = state;
  time_ = 0.0f;
  for (const auto& b : behaviours_[static_cast<std::size_t>(state)]) {
    StateBehaviour* raw = b.get();
    runGuarded(raw, [this, raw] { raw->onStateEnter(*this); });
  }
}

// Must run before enter(), while state_ and time_ still describe the state being left.
void Animator::exitState() {
  for (const auto& b : behaviours_[static_cast<std::size_t>(state_)]) {
    StateBehaviour* raw = b.get();
    runGuarded(raw, [this, raw] { raw->onStateExit(*this); });
  }
}

void Animator::advance(float seconds) {
  bindIfChanged();
  if (!layout_ || layout_->defaultState < 0) return;
  // Keeps the layout and the behaviour lists as they are while behaviours run.
  advancing_ = true;
  // The first call enters the default state without counting its seconds, yet a transition may
  // fire in that same call. With zero seconds time_ stands still, but transitions and updates
  // still run.
  if (state_ < 0) enter(layout_->defaultState);
  else if (seconds > 0.0f) time_ += seconds;

  if (const ControllerLayout::Transition* t = transitionToFire()) {
    // Clearing before the callbacks lets a trigger that onStateExit() or onStateEnter() sets again
    // survive to the next frame. Triggers that only other transitions test stay set.
    for (const auto& c : t->conditions) {
      const auto index = static_cast<std::size_t>(c.parameter);
      if (layout_->parameters[index].kind == ParameterKind::Trigger) values_[index].flag = false;
    }
    const int target = t->to;
    exitState();
    enter(target);
  }

  // Read after the switch, so a state just entered reports 0, or 1 if it has no length.
  const float played = normalisedTime();
  for (const auto& b : behaviours_[static_cast<std::size_t>(state_)]) {
    StateBehaviour* raw = b.get();
    runGuarded(raw, [this, raw, played] { raw->onStateUpdate(*this, played); });
  }
  advancing_ = false;
}

}  // namespace engine
