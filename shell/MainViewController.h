#pragma once

#include <container/WebViewController.h>

// The app's web view controller: the container's, with a black web view once a page has loaded.
class MainViewController final : public container::WebViewController {
public:
    MainViewController() = default;
    std::string className() const override { return "MainViewController"; }

    void didReceiveMemoryWarning() override;
    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) override;
    void webViewDidFinishLoad(container::WebView& webView) override;
};
