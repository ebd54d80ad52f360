#pragma once

#include "AppFixture.h"

#include <container/CallRecord.h>
#include <container/Plugin.h>

#include <memory>

namespace testing_support {

// A plug-in that counts its hooks and answers with whatever a test asks.
class ProbePlugin : public container::Plugin {
public:
    static inline int made = 0;
    int initialised = 0, resets = 0;
    ProbePlugin();
    void pluginInitialize() override { ++initialised; }
    void onReset() override { ++resets; }
    void answer(const container::CallRecordPtr& command);
    void nothing(const container::CallRecordPtr& command);
};

// Boots the sample app with the probe registered, on the sample bundle or on a copy whose
// config.xml also maps the service "probe" to it.
class ProbeAppFixture : public AppFixture {
protected:
    void SetUp() override;
    void bootWithProbe(bool onload);
    // The page's probe, made on first use.
    static std::shared_ptr<ProbePlugin> probe();

    TemporaryFolder copy;
};

} // namespace testing_support
