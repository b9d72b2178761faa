#include "platform/core/object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

void DereferencedEmptyRef(const std::type_info& target) {
  int status = 0;
  char* name = abi::__cxa_demangle(target.name(), nullptr, nullptr, &status);
  std::fprintf(stderr, "Ref<%s> dereferenced while empty: its target was never set or is gone\n",
               status == 0 && name ? name : target.name());
  std::free(name);
  std::abort();
}

}  // namespace platform
