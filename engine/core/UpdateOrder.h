#pragma once
// When a component type's per-frame callbacks (onFrame, onLateFrame, onPhysicsStep) run
// against other types': a lower order first; components of one order run in the order they
// started. A type declares its order in its class body, and its subtypes inherit it:
//
//   class Joystick final : public engine::Component {
//     ENGINE_COMPONENT(Joystick, engine::Component)
//   public:
//     static constexpr int kUpdateOrder = engine::update_order::kInput;
//
// Types that declare none run at kDefault.
namespace engine::update_order {

// Readers of this frame's input, whose outputs other components steer by in the same frame.
inline constexpr int kInput = -100;
inline constexpr int kDefault = 0;

}  // namespace engine::update_order
