/*
 * Defines a plug-in whose actions answer a call either with OK and "hi" or with a null result. Its
 * fixture registers the plug-in under the class name ProbePlugin before each boot. bootWithProbe
 * copies the sample bundle, adds a feature named probe for that class, optionally loaded at start,
 * and boots on the copy. probe then fetches the current page's instance.
 */
#include "ProbePlugin.h"

#include <container/CommandDelegate.h>
#include <container/ResultRecord.h>
#include <container/WebViewController.h>

#include <foundation/ClassRegistry.h>
#include <foundation/Files.h>

#include <fstream>

namespace testing_support {

ProbePlugin::ProbePlugin() {
    // made counts constructions across instances; the fixture zeroes it before each boot.
    ++made;
    addAction("answer", &ProbePlugin::answer);
    addAction("nothing", &ProbePlugin::nothing);
}

void ProbePlugin::answer(const container::CallRecordPtr& command) {
    commandDelegate()->sendPluginResult(
        container::ResultRecord::withStatus(container::ResultRecord::OK, "hi"), command->callbackId());
}

void ProbePlugin::nothing(const container::CallRecordPtr& command) {
    commandDelegate()->sendPluginResult(nullptr, command->callbackId());
}

void ProbeAppFixture::SetUp() {
    // Registration and the reset of made come before the base SetUp, which boots the app, so the
    // first boot already finds the class and its constructions are counted.
    foundation::ClassRegistry::shared().registerClass<ProbePlugin>("ProbePlugin");
    ProbePlugin::made = 0;
    AppFixture::SetUp();
}

void ProbeAppFixture::bootWithProbe(bool onload) {
    std::filesystem::copy(sampleBundle(), copy.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    auto text = *foundation::readFile((copy.path() / "config.xml").string());
    // The feature is inserted just before the closing </widget>.
    auto at = text.find("</widget>");
    text.insert(at, std::string("<feature name=\"probe\"><param name=\"class\" value=\"ProbePlugin\"/>") +
                        (onload ? "<param name=\"onload\" value=\"true\"/>" : "") + "</feature>");
    std::ofstream(copy.path() / "config.xml") << text;
    // Replaces the device that SetUp booted with one running on the edited copy.
    boot([&](device::Options& o) { o.bundle = copy.path(); });
}

std::shared_ptr<ProbePlugin> ProbeAppFixture::probe() {
    return std::dynamic_pointer_cast<ProbePlugin>(
        container::WebViewController::current()->getCommandInstance("probe"));
}

} // namespace testing_support
