#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace foundation {

class Object;

// Classes the platform makes by name (the application delegate, plug-ins). The app registers its
// classes before the application main function runs; the platform never names them.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    static ClassRegistry& shared();

    void registerClass(const std::string& name, Factory factory);
    bool contains(const std::string& name) const;
    std::shared_ptr<Object> make(const std::string& name) const; // null for an unknown name

    template <typename T> void registerClass(const std::string& name) {
        registerClass(name, [] { return std::make_shared<T>(); });
    }

private:
    std::map<std::string, Factory> m_factories;
};

} // namespace foundation
