#include <ui/AlertView.h>
#include <ui/Application.h>
#include <ui/View.h>
#include <ui/ViewController.h>
#include <ui/Window.h>

#include <foundation/DeviceLog.h>
#include <foundation/MainQueue.h>

#include <gtest/gtest.h>

namespace {

class UIKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::MainQueue::shared().reset();
        foundation::DeviceLog::shared().setOutput(nullptr);
        foundation::DeviceLog::shared().clear();
        ui::Application::shared().reset();
    }
    void TearDown() override { ui::Application::shared().reset(); }
};

// Records its life cycle.
class Screen : public ui::ViewController {
public:
    explicit Screen(std::string name) : m_name(std::move(name)) {}
    std::string className() const override { return m_name; }
    std::vector<std::string> calls;
    void viewDidLoad() override { calls.push_back("load"); }
    void viewWillAppear(bool) override { calls.push_back("will-appear"); }
    void viewDidAppear(bool) override { calls.push_back("did-appear"); }
    void viewWillDisappear(bool) override { calls.push_back("will-disappear"); }
    void viewDidDisappear(bool) override { calls.push_back("did-disappear"); }

private:
    std::string m_name;
};

TEST_F(UIKitTest, AutoresizingSpreadsTheChangeOverFlexibleParts) {
    auto parent = ui::View::create({0, 0, 100, 100});
    auto fill = ui::View::create({0, 0, 100, 100});
    fill->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    auto centred = ui::View::create({40, 40, 20, 20});
    centred->setAutoresizingMask(45);
    auto fixed = ui::View::create({10, 10, 5, 5});
    for (auto& v : {fill, centred, fixed})
        parent->addSubview(v);
    parent->setFrame({0, 0, 200, 300});
    EXPECT_EQ(fill->frame(), ui::Rect(0, 0, 200, 300));
    EXPECT_EQ(centred->frame(), ui::Rect(90, 140, 20, 20));
    EXPECT_EQ(fixed->frame(), ui::Rect(10, 10, 5, 5));
}

TEST_F(UIKitTest, ViewsKnowTheirWindowOnlyWhileInOne) {
    auto window = ui::Window::create({0, 0, 320, 480});
    auto view = ui::View::create();
    auto child = ui::View::create();
    view->addSubview(child);
    EXPECT_EQ(child->window(), nullptr);
    window->addSubview(view);
    EXPECT_EQ(child->window(), window);
    view->removeFromSuperview();
    EXPECT_EQ(child->window(), nullptr);
    EXPECT_EQ(view->superview(), nullptr);
}

TEST_F(UIKitTest, TheRootLoadsAndAppearsWhenTheWindowBecomesVisible) {
    auto window = ui::Window::create({0, 0, 320, 480});
    auto first = std::make_shared<Screen>("First");
    window->setRootViewController(first);
    EXPECT_FALSE(first->isViewLoaded()) << "nothing shows before the window does";
    window->makeKeyAndVisible();
    EXPECT_EQ(first->calls, (std::vector<std::string>{"load", "will-appear", "did-appear"}));
    EXPECT_EQ(first->view()->window(), window);
    EXPECT_EQ(first->view()->frame(), window->bounds());

    auto second = std::make_shared<Screen>("Second");
    window->setRootViewController(second);
    EXPECT_EQ(first->view()->window(), nullptr);
    EXPECT_EQ(second->view()->window(), window);
    EXPECT_EQ(first->calls.back(), "did-disappear");
    auto roots = foundation::DeviceLog::shared().linesOf("root");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]["vc"], "Second");
}

TEST_F(UIKitTest, PresentationCoversThePresenterUntilDismissed) {
    auto window = ui::Window::create({0, 0, 320, 480});
    auto base = std::make_shared<Screen>("Base");
    window->setRootViewController(base);
    window->makeKeyAndVisible();
    auto modal = std::make_shared<Screen>("Modal");
    int completions = 0;
    base->presentViewController(modal, true, [&] { ++completions; });
    EXPECT_EQ(modal->presentingViewController(), base);
    EXPECT_EQ(base->view()->window(), window) << "still in the window while the transition runs";
    EXPECT_EQ(completions, 0);
    foundation::MainQueue::shared().advance(foundation::MainQueue::kSecond * 3 / 10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(base->view()->window(), nullptr) << "a full-screen presentation takes the presenter out";

    base->presentViewController(std::make_shared<Screen>("Other"), false, [&] { ++completions; });
    EXPECT_EQ(completions, 1) << "a presenter that is presenting refuses another";

    modal->dismissViewControllerAnimated(true, [&] { ++completions; });
    EXPECT_EQ(base->view()->window(), window);
    foundation::MainQueue::shared().advance(foundation::MainQueue::kSecond);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(modal->view()->window(), nullptr);
    EXPECT_EQ(base->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
    EXPECT_EQ(foundation::DeviceLog::shared().linesOf("present").size(), 1u);
    EXPECT_EQ(foundation::DeviceLog::shared().linesOf("dismiss")[0]["by"], "Base");
}

class TapCounter : public foundation::Object, public ui::AlertViewDelegate {
public:
    std::vector<int> taps;
    void alertViewClickedButtonAtIndex(ui::AlertView&, int index) override { taps.push_back(index); }
};

TEST_F(UIKitTest, AlertsStayUntilTappedAndHoldTheirDelegateWeakly) {
    auto counter = std::make_shared<TapCounter>();
    std::weak_ptr<ui::AlertView> weakAlert;
    {
        auto alert = std::make_shared<ui::AlertView>("T", std::nullopt, counter, "OK",
                                                     std::vector<std::string>{"More"});
        alert->show();
        weakAlert = alert;
    }
    ASSERT_FALSE(weakAlert.expired()) << "the application holds a showing alert";
    EXPECT_FALSE(weakAlert.lock()->tapButton(2));
    EXPECT_TRUE(weakAlert.lock()->tapButton(1));
    EXPECT_EQ(counter->taps, std::vector<int>{1});
    EXPECT_TRUE(weakAlert.expired());

    auto orphan = std::make_shared<ui::AlertView>("T", "m", std::weak_ptr<ui::AlertViewDelegate>(), "OK");
    orphan->show();
    EXPECT_TRUE(orphan->tapButton(0)) << "no delegate: the tap just closes it";
}

} // namespace
