// Prints the two media scripts of the workspace views as one JSON object, for the page test that
// runs them in jsdom.
#include "embedded_workspaces/media_scripts.h"

#include <iostream>
#include <nlohmann/json.hpp>

int main()
{
    nlohmann::json const scripts {
        { "pause", kavrion::embedded_workspaces::media_pause_script },
        { "resume", kavrion::embedded_workspaces::media_resume_script },
    };
    std::cout << scripts.dump();
    return 0;
}
