/*
 * Sorts draw keys with one comparison by queue, depth, sorting order and index; the index settles
 * ties, which std::sort alone would leave in no certain order.
 */
#include "engine/gl/GlDrawOrder.h"

#include <algorithm>

namespace engine {

void sortForDrawing(std::vector<DrawOrderKey>& keys) {
  std::sort(keys.begin(), keys.end(), [](const DrawOrderKey& a, const DrawOrderKey& b) {
    if (a.queue != b.queue) return a.queue == RenderQueue::Opaque;
    if (a.depth != b.depth) return a.queue == RenderQueue::Opaque ? a.depth < b.depth : a.depth > b.depth;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.index < b.index;
  });
}

}  // namespace engine
