/*
 * Every override forwards to container::WebViewController; only webViewDidFinishLoad adds a step,
 * setting the web view's background before the base handles the finished load.
 */
#include "MainViewController.h"

void MainViewController::didReceiveMemoryWarning() {
    container::WebViewController::didReceiveMemoryWarning();
}

void MainViewController::viewWillAppear(bool animated) {
    container::WebViewController::viewWillAppear(animated);
}

void MainViewController::viewDidLoad() {
    container::WebViewController::viewDidLoad();
}

void MainViewController::viewDidUnload() {
    container::WebViewController::viewDidUnload();
}

bool MainViewController::shouldAutorotateToInterfaceOrientation(int orientation) {
    return container::WebViewController::shouldAutorotateToInterfaceOrientation(orientation);
}

void MainViewController::webViewDidFinishLoad(container::WebView& webView) {
    // Black behind the page, in place before anyone hears that the page loaded.
    webView.setBackgroundColor(ui::Color::black());
    // Moving this call above the colour change would let page-loaded observers see the container's
    // default white background instead.
    container::WebViewController::webViewDidFinishLoad(webView);
}
