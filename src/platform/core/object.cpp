/*
 * Turns a type into readable text with the C++ ABI's demangler, falling back to the raw name, for
 * the message printed before an abort.
 */
#include "platform/core/object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string readable = status == 0 && name ? name : type.name();
  // The demangler allocates with malloc; free also accepts null.
  std::free(name);
  return readable;
}

void DereferencedEmptyRef(const std::type_info& target) {
  std::fprintf(stderr, "Ref<%s> dereferenced while empty: its target was never set or is gone\n",
               TypeName(target).c_str());
  std::abort();
}

}  // namespace platform
