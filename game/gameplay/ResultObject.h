#pragma once
// The judgement sprites, carried by the judgement image "image".

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Texture;
}

class ResultObject : public engine::Component {
public:
    std::shared_ptr<engine::Texture> perfectImage;
    std::shared_ptr<engine::Texture> coolImage;
    std::shared_ptr<engine::Texture> missImage;
};
