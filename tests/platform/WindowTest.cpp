#include "support/PlatformFixture.h"
#include "support/RecordingScreen.h"

#include <ui/View.h>
#include <ui/ViewController.h>
#include <ui/Window.h>

#include <foundation/DeviceLog.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::RecordingScreen;

namespace {

using WindowTest = testing_support::PlatformFixture;

TEST_F(WindowTest, TheRootLoadsAndAppearsWhenTheWindowBecomesVisible) {
    auto window = ui::Window::create({0, 0, 320, 480});
    auto first = std::make_shared<RecordingScreen>("First");
    window->setRootViewController(first);
    EXPECT_FALSE(first->isViewLoaded()) << "nothing shows before the window does";
    window->makeKeyAndVisible();
    EXPECT_EQ(first->calls, (std::vector<std::string>{"load", "will-appear", "did-appear"}));
    EXPECT_EQ(first->view()->window(), window);
    EXPECT_EQ(first->view()->frame(), window->bounds());

    auto second = std::make_shared<RecordingScreen>("Second");
    window->setRootViewController(second);
    EXPECT_EQ(first->view()->window(), nullptr);
    EXPECT_EQ(second->view()->window(), window);
    EXPECT_EQ(first->calls.back(), "did-disappear");
    auto roots = foundation::DeviceLog::shared().linesOf("root");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]["vc"], "Second");
}

class CountingController : public ui::ViewController {
public:
    void viewWillAppear(bool) override { ++appearances; }
    int appearances{0};
};

TEST_F(WindowTest, APresentedScreenBecomingTheRootStaysWhereItShows) {
    auto window = ui::Window::create({0, 0, 375, 667});
    auto host = std::make_shared<ui::ViewController>();
    auto page = std::make_shared<CountingController>();
    window->setRootViewController(host);
    window->makeKeyAndVisible();
    host->presentViewController(page, false, nullptr);
    ASSERT_EQ(page->appearances, 1);
    ASSERT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{page->view()});

    window->setRootViewController(page);
    EXPECT_EQ(page->appearances, 1);
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{page->view()});
    EXPECT_EQ(host->presentedViewController(), page) << "the old root still presents it";
}

} // namespace
