#pragma once
// The reaper's health as a filled bar that shrinks by one share on each hit.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "shared/FixedFloat.h"

class HpBar final : public engine::Component {
  ENGINE_COMPONENT(HpBar, engine::Component)

public:
  engine::Ref<FixedFloat> maxHp;
  engine::Ref<FixedFloat> damageAmount;
  engine::Ref<engine::Image> bar;

  void onFirstFrame() override { bar->setFillAmount(1.0f); }
  // The bar lives as long as the interface, through every fight of a run: each fight
  // fills it again.
  void RefillBar() { bar->setFillAmount(1.0f); }
  // The image keeps its fill within 0..1, so extra hits leave it empty.
  void UpdateBar() { bar->setFillAmount(bar->fillAmount() - damageAmount->get() / maxHp->get()); }

  static void describe(engine::TypeBuilder<HpBar>& t) {
    t.field("maxHp", &HpBar::maxHp)
        .field("damageAmount", &HpBar::damageAmount)
        .field("bar", &HpBar::bar)
        .method("UpdateBar", &HpBar::UpdateBar)
        .method("RefillBar", &HpBar::RefillBar);
  }
};
