/*
 * Keeps a name-to-factory map behind one shared registry; registering a name again replaces its
 * factory, and make runs the factory anew on each call.
 */
#include "ClassRegistry.h"

#include "Object.h"

namespace foundation {

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(const std::string& name, Factory factory) {
    m_factories[name] = std::move(factory);
}

bool ClassRegistry::contains(const std::string& name) const {
    return m_factories.count(name) != 0;
}

std::shared_ptr<Object> ClassRegistry::make(const std::string& name) const {
    auto it = m_factories.find(name);
    return it == m_factories.end() ? nullptr : it->second();
}

} // namespace foundation
