/*
 * Starts the program with the arguments after its own name.
 */
#include "app/StartUp.h"
#include "desktop/Program.h"

int main(int argc, char** argv) {
    return static_cast<int>(runProgram({argv + 1, argv + argc}, [](const Options&) { startNativeApp(nullptr); }));
}
