/*
 * Waking a graphic adds a RectTransform only where none exists yet.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

}  // namespace engine
