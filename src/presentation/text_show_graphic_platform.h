#pragma once

#include "platform/scene/component.h"

namespace spindle {

// A diagnostic label: shows the name of the graphics interface in use in the text on its
// object, when started.
class TextShowGraphicPlatform : public platform::Component {
 protected:
  void Start() override;
};

}  // namespace spindle
