#pragma once

#include <ui/ViewController.h>

#include <string>
#include <vector>

namespace testing_support {

// A screen of a given class name that records its life cycle, for tests of who shows what when.
class RecordingScreen : public ui::ViewController {
public:
    explicit RecordingScreen(std::string name) : m_name(std::move(name)) {}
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

} // namespace testing_support
