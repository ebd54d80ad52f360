/*
 * Tracks running animations in a registry of records keyed by increasing ids, with a stack of view
 * sets being collected. run pushes a set, runs the block (views report their changes into the
 * innermost set through viewChanged), ends earlier animations that share any collected view,
 * records the new one and schedules its finish after the duration. finish removes the record and
 * runs the completion, so a timer that fires after an early end finds nothing. Removal and
 * destruction of views end the animations they belong to.
 */
#include "Animation.h"

#include "View.h"

#include <foundation/MainQueue.h>

#include <algorithm>
#include <cmath>
#include <foundation/PlatformReset.h>
#include <map>
#include <set>
#include <vector>

namespace ui {

namespace {

struct Running {
    std::set<const View*> views;
    Animator::Completion completion;
};

struct Registry {
    std::uint64_t next{1};
    std::map<std::uint64_t, Running> running;
    // These point at sets local to run frames, and are valid only while those blocks run.
    std::vector<std::set<const View*>*> collecting; // the blocks running now, innermost last
};

// Never destroyed: views that die during the program's exit still report to it.
Registry& registry() {
    // At the screens reset step, the registry's hook calls Animator::reset.
    static auto* r = new foundation::KeptInstance<Registry>(foundation::ResetStep::Screens,
                                                            [](Registry&) { Animator::reset(); });
    return **r;
}

// A missing id means the animation has already ended, which keeps each completion to at most one
// run.
void finish(std::uint64_t id, bool finished) {
    auto& r = registry();
    auto it = r.running.find(id);
    if (it == r.running.end())
        return;
    // The record is moved out and erased before the completion is called, so a completion that
    // starts or ends animations never meets its own stale record.
    auto completion = std::move(it->second.completion);
    r.running.erase(it);
    if (!completion)
        return;
    // On the timer the completion runs inside the timer's own main-queue item; when ended early it
    // is queued, never run inside the call that ended it.
    if (finished)
        completion(true);
    else
        foundation::MainQueue::shared().async([completion = std::move(completion)] { completion(false); });
}

void endAnimationsOf(const std::set<const View*>& views) {
    // Ids are gathered first because finish erases from the map that is being iterated.
    std::vector<std::uint64_t> ended;
    for (auto& [id, running] : registry().running) {
        auto& animated = running.views; // a lambda may not capture a structured binding in clang 14
        if (std::any_of(views.begin(), views.end(), [&](auto* v) { return animated.count(v) != 0; }))
            ended.push_back(id);
    }
    for (auto id : ended)
        finish(id, false);
}

void collectSubtree(const View& view, std::set<const View*>& out) {
    out.insert(&view);
    for (auto& child : view.subviews())
        collectSubtree(*child, out);
}

} // namespace

void Animator::run(const std::shared_ptr<View>& transitionView, double duration, unsigned, Block animations,
                   Completion completion) {
    auto& r = registry();
    std::set<const View*> views;
    if (transitionView)
        views.insert(transitionView.get());
    // A nested run pushes its own set, and viewChanged fills only the innermost one, so an outer
    // animation does not claim views that an inner block changed.
    r.collecting.push_back(&views);
    if (animations)
        animations();
    registry().collecting.pop_back();

    // Runs before the new record is added, so the only animations it can end are earlier ones.
    endAnimationsOf(views);
    // Ids start at 1 and only grow, so the timer of an ended animation never matches a later one.
    auto id = r.next++;
    r.running[id] = {std::move(views), std::move(completion)};
    // A NaN or a value of -1 becomes 0. Even then the completion comes through the main queue and
    // not during run.
    double seconds = std::isfinite(duration) && duration > 0 ? duration : 0;
    foundation::MainQueue::shared().afterSeconds(seconds, [id] { finish(id, true); });
}

void Animator::viewChanged(const View& view) {
    auto& r = registry();
    if (!r.collecting.empty())
        r.collecting.back()->insert(&view);
}

void Animator::viewRemoved(const View& view) {
    if (registry().running.empty())
        return;
    std::set<const View*> views;
    // The whole subtree counts, so removing a container ends the animations of its descendants
    // too.
    collectSubtree(view, views);
    endAnimationsOf(views);
}

void Animator::viewWillGo(const View* view) {
    auto& r = registry();
    // Drops the departing view from any set still being collected, so no new record holds its
    // address.
    for (auto* block : r.collecting)
        block->erase(view);
    if (!r.running.empty())
        endAnimationsOf({view});
}

std::size_t Animator::runningCount() {
    return registry().running.size();
}

void Animator::reset() {
    auto& r = registry();
    auto ended = std::move(r.running); // completions let go of views, which report to the registry
    r.running.clear();
    // Clears the collecting stack as well, because any sets it points at belong to blocks
    // abandoned by the reset.
    r.collecting.clear();
}

} // namespace ui
