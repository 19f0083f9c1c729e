// brackenholt: plays the game headless, driven by a scenario, and prints a trace of what
// happens (see Program.h).

#include "Program.h"
#include "Scenes.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return app::RunProgram(args,
                           {.registerScenes = scenes::RegisterAll,
                            .firstScene = scenes::kFirstScene,
                            .names = scenes::kAppNames},
                           std::cout, std::cerr);
}
