/*
 * Opens a library by name and looks up its symbols, logging failures under the tag given at
 * construction.
 */
#include "engine/base/SharedLibrary.h"

#include "engine/base/Log.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* tag, const char* soname) : m_tag(tag), m_name(soname) {
    // RTLD_NOW resolves undefined functions here, so an unresolved one fails the open and not a
    // later call.
    m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = dlerror();
        logWarningf(tag, "cannot open %s: %s", soname, reason ? reason : "unknown reason");
    }
}

void* SharedLibrary::address(const char* symbol) const {
    if (!m_handle)
        return nullptr;
    dlerror();
    void* found = dlsym(m_handle, symbol);
    if (!found)
        logWarningf(m_tag.c_str(), "%s has no %s", m_name.c_str(), symbol);
    return found;
}

} // namespace engine
