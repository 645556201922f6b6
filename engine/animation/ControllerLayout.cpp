/*
 * Turns a controller's named parts into index-linked tables that animators play from. build()
 * resolves parameters and states first, because transitions and their conditions are then looked
 * up among them. What cannot be resolved is logged and left out, so the indices stored in
 * transitions are valid for the finished layout.
 */
#include "engine/animation/ControllerLayout.h"

#include <cmath>

#include "engine/animation/AnimationController.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

std::string describeTransition(const AnimationTransition& t) {
  return "the transition from " + (t.fromAnyState ? std::string("any state") : "'" + t.from + "'") + " to '" + t.to +
         "'";
}

}  // namespace

int ControllerLayout::findParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int ControllerLayout::findState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const ControllerLayout> ControllerLayout::build(const AnimationController& controller) {
  auto layout = std::make_shared<ControllerLayout>();
  layout->controllerName = controller.name();
  auto problem = [&](const std::string& text) { Log::error(text, &controller); };

  for (const auto& p : controller.parameters) {
    if (layout->findParameter(p.name) >= 0) {
      problem("the parameter '" + p.name + "' is listed twice; the first one counts");
      continue;
    }
    const float initial = std::isfinite(p.defaultValue) ? p.defaultValue : 0.0f;
    layout->parameters.push_back(Parameter{p.name, p.kind, initial});
  }

  for (const auto& s : controller.states) {
    if (layout->findState(s.name) >= 0) {
      problem("the state '" + s.name + "' is listed twice; the first one counts");
      continue;
    }
    // Negative, infinite and NaN lengths all become 0, which Animator treats as a state already
    // played to its end.
    const float length = std::isfinite(s.length) && s.length > 0.0f ? s.length : 0.0f;
    // Copying the list copies each prototype through instantiate(), so the layout owns behaviours
    // separate from the controller's.
    layout->states.push_back(State{s.name, length, s.loop, s.behaviours, {}});
  }

  if (!layout->states.empty()) {
    layout->defaultState = 0;
    if (!controller.defaultState.empty()) {
      const int found = layout->findState(controller.defaultState);
      if (found >= 0) layout->defaultState = found;
      else problem("the default state '" + controller.defaultState + "' does not exist; '" +
                   layout->states.front().name + "' is played first instead");
    }
  }

  for (const auto& t : controller.transitions) {
    const int to = layout->findState(t.to);
    if (to < 0) {
      problem(describeTransition(t) + " is left out: there is no state '" + t.to + "'");
      continue;
    }
    // Here -1 stands for any state as well as for a name not found. The check below drops the
    // second case, so that further down a negative from can only mean any state.
    const int from = t.fromAnyState ? -1 : layout->findState(t.from);
    if (!t.fromAnyState && from < 0) {
      problem(describeTransition(t) + " is left out: there is no state '" + t.from + "'");
      continue;
    }
    Transition resolved{to, {}, t.hasExitTime, std::isfinite(t.exitTime) ? t.exitTime : 1.0f, t.canTransitionToSelf};
    bool complete = true;
    // One unknown parameter drops the whole transition. Leaving out just that condition would let
    // the transition fire with fewer tests than were listed.
    for (const auto& c : t.conditions) {
      const int parameter = layout->findParameter(c.parameter);
      if (parameter < 0) {
        problem(describeTransition(t) + " is left out: there is no parameter '" + c.parameter + "'");
        complete = false;
        break;
      }
      resolved.conditions.push_back(Condition{parameter, c.mode, c.threshold});
    }
    if (!complete) continue;
    // With nothing to wait for, a transition would fire at once on every frame: it waits
    // for the end of the state instead.
    if (resolved.conditions.empty() && !resolved.hasExitTime) {
      // An exit time of 1 is the full length: a state of 2 seconds is left after 2 seconds, and
      // one of no length as soon as it is tested.
      resolved.hasExitTime = true;
      resolved.exitTime = 1.0f;
    }
    // Appending keeps the controller's order, which decides which transition wins when several are
    // ready.
    if (from < 0) layout->fromAnyState.push_back(std::move(resolved));
    else layout->states[static_cast<std::size_t>(from)].transitions.push_back(std::move(resolved));
  }
  return layout;
}

}  // namespace engine
