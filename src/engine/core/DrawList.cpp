/*
 * Sorts the commands in place by the first key that differs, so an Interface command at layer -5
 * still follows every World one.
 */
#include "engine/core/DrawList.h"

#include <algorithm>

namespace velvoria::engine {

void DrawList::Sort() {
  std::stable_sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
    if (a.space != b.space) return a.space < b.space;
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
}

}  // namespace velvoria::engine
