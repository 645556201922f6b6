// Designer guides: a component draws what a level designer should see (a radius, a route,
// a name) in its onDrawGuides callback; while guides are shown, the engine gathers them
// once a frame, a renderer draws them over the picture and anyone can read them back.
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/guides/GuideService.h"
#include "engine/guides/Guides.h"

// A lamp that lights a circle: the designer wants to see how far, and what it is.
class Lamp final : public engine::Component {
  ENGINE_COMPONENT(Lamp, engine::Component)

public:
  float reach = 3.0f;

  void onDrawGuides(engine::Guides& guides) const override {
    guides.setColor({1.0f, 0.9f, 0.3f, 1.0f});
    guides.wireSphere(transform().position(), reach);
    guides.label(transform().position(), "lamp");
  }
};

int main() {
  // --- Initialise ------------------------------------------------------------------------
  engine::World world;
  world.createObject("Lamp").addComponent<Lamp>();
  world.createObject("Other lamp").addComponent<Lamp>().reach = 5.0f;
  auto& guides = world.service<engine::GuideService>();

  // --- Update ----------------------------------------------------------------------------
  world.frame();  // hidden: nothing is gathered
  const std::size_t whileHidden = guides.current().shapes().size();
  guides.setShown(true);  // the program's --guides, the window's G
  world.frame();

  // --- Show what happened ----------------------------------------------------------------
  const engine::Guides& drawn = guides.current();
  for (const engine::GuideShape& s : drawn.shapes())
    std::printf("%s: %s %.1f %s\n", s.owner.c_str(), s.kind == engine::GuideKind::Label ? "label" : "sphere",
                static_cast<double>(s.radius), s.text.c_str());
  if (whileHidden != 0 || drawn.count(engine::GuideKind::WireSphere) != 2 ||
      drawn.count(engine::GuideKind::Label, "Other lamp") != 1 || drawn.shapes()[2].radius != 5.0f)
    return 1;

  // --- Shut down -------------------------------------------------------------------------
  world.quit();
  return 0;
}
