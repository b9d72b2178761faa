#pragma once

#include "platform/scene/component.h"

namespace spindle {

// A scene component kept for the scene's sake: it has no fields and does nothing; the remote
// settings live in RemoteConfigController.
class RemoteConfig : public platform::Component {};

}  // namespace spindle
