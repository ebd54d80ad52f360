#include "PlatformReset.h"

#include <algorithm>
#include <vector>

namespace foundation {

namespace {
struct Registration {
    ResetStep step;
    std::function<void()> reset;
};

// Never destroyed: keepers that go at the program's exit may still look here.
std::vector<Registration>& registrations() {
    static auto* list = new std::vector<Registration>;
    return *list;
}
} // namespace

void registerReset(ResetStep step, std::function<void()> reset) {
    registrations().push_back({step, std::move(reset)});
}

void resetPlatform() {
    auto steps = registrations();
    std::stable_sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.step < b.step; });
    for (auto& registration : steps)
        registration.reset();
}

} // namespace foundation
