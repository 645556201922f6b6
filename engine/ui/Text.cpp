#include "engine/ui/Text.h"

#include "engine/text/TextRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 Text::preferredSize() const { return TextRenderer::current().measure(fontName, text, fontSize); }

RectTransform& Text::rectTransform() { return RectTransform::on(object()); }

void Text::onCreate() { RectTransform::on(object()); }

}  // namespace engine
