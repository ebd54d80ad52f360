/*
 * Registers the app's classes, then runs ui::applicationMain with the delegate named "AppDelegate"
 * and returns its result.
 */
#include "AppClasses.h"

#include <ui/Application.h>

int main(int argc, char** argv) {
    registerAppClasses();
    return ui::applicationMain(argc, argv, nullptr, "AppDelegate");
}
