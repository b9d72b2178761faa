#include "platform/core/object.h"

namespace platform {

RefCopyRecorder* RefCopyRecorder::active = nullptr;

}  // namespace platform
