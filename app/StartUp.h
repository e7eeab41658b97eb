#pragma once

/// Called once by whatever loads the game. Creates the application, which the front end then finds through
/// `engine::Application::getInstance`. `virtualMachine` is the host's `JavaVM`, or null outside a Java host.
void startNativeApp(void* virtualMachine);
