/*
 * Both overrides forward straight to container::CommandDelegate and return its result unchanged.
 */
#include "MainCommandDelegate.h"

std::shared_ptr<container::Plugin> MainCommandDelegate::getCommandInstance(const std::string& serviceName) {
    return container::CommandDelegate::getCommandInstance(serviceName);
}

std::string MainCommandDelegate::pathForResource(const std::string& resourcePath) {
    return container::CommandDelegate::pathForResource(resourcePath);
}
